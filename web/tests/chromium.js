// Headless Chromium for the page's tests, driven over the DevTools protocol: a browser of the
// test's own (a fresh profile folder, removed afterwards; software WebGL through SwiftShader),
// one page in it, and a server on 127.0.0.1 that serves the built page's three files. Ends only
// what it started: the browser and its helpers, by the process group it made for them.
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const WebSocket = require("ws");

const kTypes = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };

// The page's files alone; any other path is 404.
function serve(folder) {
  const files = new Set(["/index.html", "/lumivane.js", "/lumivane.wasm"]);
  const server = http.createServer((request, response) => {
    let name = new URL(request.url, "http://127.0.0.1").pathname;
    if (name === "/") name = "/index.html";
    if (!files.has(name)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": kTypes[path.extname(name)] });
    fs.createReadStream(path.join(folder, name)).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve(server));
  });
}

function withDeadline(promise, ms, what) {
  let timer;
  const deadline = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms} ms`)), ms);
  });
  return Promise.race([promise, deadline]).finally(() => clearTimeout(timer));
}

class Browser {
  static async launch({ width = 1024, height = 768 } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "lumivane-chromium-"));
    const args = [
      "--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      `--user-data-dir=${profile}`, "--remote-debugging-port=0", `--window-size=${width},${height}`,
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--no-first-run", "--no-default-browser-check", "--hide-scrollbars",
      "--mute-audio", "about:blank",
    ];
    if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
    // In a process group of its own, so that its helpers end with it and the test can tell
    // when the last of them has gone.
    const child = spawn("/usr/bin/chromium", args,
      { stdio: ["ignore", "ignore", "pipe"], detached: true });
    let log = "";
    const endpoint = await withDeadline(new Promise((resolve, reject) => {
      child.stderr.on("data", (chunk) => {
        log += chunk;
        const found = /DevTools listening on (ws:\/\/\S+)/.exec(log);
        if (found) resolve(found[1]);
      });
      child.on("exit", (code) => reject(new Error(`chromium ended (${code}):\n${log}`)));
    }), 30000, "chromium's DevTools address");
    const browser = new Browser(child, profile);
    const port = new URL(endpoint).port;
    const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    const page = targets.find((t) => t.type === "page");
    await browser.connect(page.webSocketDebuggerUrl);
    await browser.send("Page.enable");
    await browser.send("Runtime.enable");
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
  }

  connect(url) {
    this.socket = new WebSocket(url, { perMessageDeflate: false });
    this.socket.on("message", (data) => {
      const message = JSON.parse(data);
      if (message.id && this.pending.has(message.id)) {
        const { resolve, reject } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(JSON.stringify(message.error)));
        else resolve(message.result);
      } else if (message.method) {
        for (const l of this.listeners) l(message);
      }
    });
    return new Promise((resolve, reject) => {
      this.socket.on("open", resolve);
      this.socket.on("error", reject);
    });
  }

  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return withDeadline(new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
    }), 60000, method);
  }

  waitFor(method) {
    return withDeadline(new Promise((resolve) => {
      const listener = (message) => {
        if (message.method !== method) return;
        this.listeners = this.listeners.filter((l) => l !== listener);
        resolve(message.params);
      };
      this.listeners.push(listener);
    }), 60000, method);
  }

  // The page's viewport in CSS pixels and its device-pixel ratio.
  async viewport(width, height, deviceScaleFactor = 1) {
    await this.send("Emulation.setDeviceMetricsOverride",
      { width, height, deviceScaleFactor, mobile: false });
  }

  // Loads the address and waits for the page's load event.
  async open(url) {
    const loaded = this.waitFor("Page.loadEventFired");
    await this.send("Page.navigate", { url });
    await loaded;
  }

  async reload() {
    const loaded = this.waitFor("Page.loadEventFired");
    await this.send("Page.reload");
    await loaded;
  }

  // The value of an expression in the page (a promise's value once it settles).
  async evaluate(expression) {
    const result = await this.send("Runtime.evaluate",
      { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) throw new Error(JSON.stringify(result.exceptionDetails));
    return result.result.value;
  }

  // Waits until the expression is true in the page, checked at each of the page's frames and
  // timers; the deadline only bounds a failure.
  async until(expression, ms = 60000) {
    return this.evaluate(`new Promise((resolve, reject) => {
      const end = performance.now() + ${ms};
      const check = () => {
        const value = (${expression});
        if (value) resolve(value);
        else if (performance.now() > end) reject(new Error("still false: " + ${JSON.stringify(expression)}));
        else setTimeout(check, 10);
      };
      check();
    })`);
  }

  // A key pressed and let go on the page, as a user's (so that it may ask for the full screen).
  async press(key, code) {
    for (const type of ["keyDown", "keyUp"]) {
      await this.send("Input.dispatchKeyEvent", { type, key, code, text: type === "keyDown" ? key : undefined });
    }
  }

  async screenshot() {
    return (await this.send("Page.captureScreenshot", { format: "png" })).data;
  }

  async close() {
    if (this.socket) this.socket.close();
    const group = -this.child.pid;
    const alive = () => {
      try {
        process.kill(group, 0);
        return true;
      } catch (e) {
        return false;
      }
    };
    if (alive()) {
      process.kill(group, "SIGTERM");
      // Its helpers may still write into the profile until the last of them ends.
      const end = Date.now() + 20000;
      while (alive() && Date.now() < end) await new Promise((r) => setTimeout(r, 50));
      if (alive()) process.kill(group, "SIGKILL");
    }
    fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 5 });
  }
}

module.exports = { Browser, serve };
