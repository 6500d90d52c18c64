// The page in headless Chromium (software WebGL), from a server on 127.0.0.1: it draws the show
// with its title and follows the window's size, its keys work, a seed and ?frames= give the
// same picture on every load, a bad value of the address is named on the page, the settings
// panel keeps its values over a reload, and the page keeps its size and its time to the first
// frame.
// Usage: node page_test.js BUILD_WEB_FOLDER
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { after, before, test } = require("node:test");
const { Browser, serve } = require("./chromium.js");

const folder = path.resolve(process.argv[2]);
let server;
let browser;
let base;

before(async () => {
  server = await serve(folder);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await Browser.launch({ width: 1024, height: 768 });
  await browser.viewport(1024, 768);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

const held = "document.body.dataset.held === 'true'";
const stopped = "document.body.dataset.stopped";

// What the canvas shows, read in the page: lit pixels (any channel above 48) in all of it and
// in the title's box at the top right (256 x 128 at scale 1).
const kLitPixels = (scale) => `(() => {
  const show = document.getElementById("show");
  const copy = document.createElement("canvas");
  copy.width = show.width;
  copy.height = show.height;
  const c = copy.getContext("2d");
  c.drawImage(show, 0, 0);
  const all = c.getImageData(0, 0, copy.width, copy.height).data;
  let lit = 0, title = 0;
  for (let y = 0; y < copy.height; ++y) {
    for (let x = 0; x < copy.width; ++x) {
      const i = 4 * (y * copy.width + x);
      if (Math.max(all[i], all[i + 1], all[i + 2]) <= 48) continue;
      ++lit;
      if (x >= copy.width - 256 * ${scale} && y < 128 * ${scale}) ++title;
    }
  }
  return { width: copy.width, height: copy.height, lit, title };
})()`;

async function heldPicture(query) {
  await browser.open(base + query);
  await browser.until(`${held} || ${stopped}`);
  assert.equal(await browser.evaluate(stopped), undefined);
  return browser.screenshot();
}

test("draws the show with the title at the top right, at the device's pixels", async () => {
  for (const scale of [1, 2]) {
    await browser.viewport(1024, 768, scale);
    await browser.open(base + "?seed=7");
    await browser.until("Number(document.body.dataset.frames) >= 100");
    const pixels = await browser.evaluate(kLitPixels(scale));
    assert.equal(pixels.width, 1024 * scale);
    assert.equal(pixels.height, 768 * scale);
    // The title picture lights much of its box; the sky lights pixels beyond it.
    assert.ok(pixels.title > 0.05 * 256 * 128 * scale * scale, JSON.stringify(pixels));
    assert.ok(pixels.lit - pixels.title > 200, JSON.stringify(pixels));
    // Nothing else on the page while it runs.
    assert.equal(await browser.evaluate(
      "document.getElementById('panel').hidden && document.getElementById('problems').hidden"),
    true);
  }
  await browser.viewport(1024, 768);
});

test("follows the window's size while it runs", async () => {
  await browser.open(base + "?seed=7");
  await browser.until("Number(document.body.dataset.frames) >= 30");
  await browser.viewport(900, 700);
  const frames = await browser.evaluate("Number(document.body.dataset.frames)");
  await browser.until(`Number(document.body.dataset.frames) >= ${frames + 60}`);
  const pixels = await browser.evaluate(kLitPixels(1));
  assert.equal(pixels.width, 900);
  assert.equal(pixels.height, 700);
  assert.ok(pixels.title > 0.05 * 256 * 128, JSON.stringify(pixels));
  assert.equal(await browser.evaluate(stopped), undefined);
  await browser.viewport(1024, 768);
});

test("F takes the page into the browser's full screen and out again, S opens the settings", async () => {
  await browser.open(base + "?seed=7");
  await browser.until("document.body.dataset.frames");
  await browser.press("f", "KeyF");
  await browser.until("document.fullscreenElement === document.documentElement");
  await browser.press("f", "KeyF");
  await browser.until("document.fullscreenElement === null");
  await browser.press("s", "KeyS");
  await browser.until("!document.getElementById('panel').hidden");
});

test("a seed and ?frames= give the same picture on every load, another seed another", async () => {
  const first = await heldPicture("?seed=7&frames=300");
  const again = await heldPicture("?seed=7&frames=300");
  const other = await heldPicture("?seed=8&frames=300");
  assert.ok(first === again, "seed 7 drew two different pictures");
  assert.ok(first !== other, "seeds 7 and 8 drew the same picture");
  assert.equal(await browser.evaluate("document.body.dataset.frames"), "300");
});

test("names a bad value of the address and keeps its default", async () => {
  await browser.open(base + "?shells=500&method=fancy&palette=gold");
  const text = await browser.until("document.getElementById('problems').textContent");
  assert.match(text, /shells wants a whole number 5\.\.100, not "500"; left at its default/);
  assert.match(text, /method wants easy\|speedy\|normal\|old, not "fancy"/);
  assert.equal(await browser.evaluate("document.getElementById('problems').hidden"), false);
  assert.equal(await browser.evaluate("document.getElementById('field-shells').value"), "20");
  assert.equal(await browser.evaluate("document.getElementById('field-palette').value"), "gold");
});

test("the settings panel keeps its values over a reload, and the address wins", async () => {
  await browser.open(base);
  await browser.until("document.getElementById('field-shells')");
  await browser.evaluate(`(() => {
    document.getElementById("field-shells").value = "60";
    document.getElementById("field-method").value = "old";
    document.getElementById("field-no-bursts").checked = true;
    document.getElementById("panel").requestSubmit();
  })()`);
  // The panel saves and loads the page anew.
  await browser.waitFor("Page.loadEventFired");
  await browser.until("document.getElementById('field-shells')");
  assert.equal(await browser.evaluate("document.getElementById('field-shells').value"), "60");
  assert.equal(await browser.evaluate("document.getElementById('field-method').value"), "old");
  assert.equal(await browser.evaluate("document.getElementById('field-no-bursts').checked"), true);
  assert.equal(await browser.evaluate("document.getElementById('problems').hidden"), true);

  await browser.open(base + "?shells=70");
  await browser.until("document.getElementById('field-shells')");
  assert.equal(await browser.evaluate("document.getElementById('field-shells').value"), "70");
  assert.equal(await browser.evaluate("document.getElementById('field-method').value"), "old");
  await browser.evaluate("localStorage.clear()");
});

test("stays within 2 MB and draws its first frame within a second", async () => {
  const size = ["lumivane.js", "lumivane.wasm"]
    .map((f) => fs.statSync(path.join(folder, f)).size)
    .reduce((a, b) => a + b);
  await browser.open(base + "?seed=7");
  const firstFrameMs = await browser.until("window.lumivaneFirstFrameMs");
  console.log(`page: lumivane.js + lumivane.wasm ${size} bytes; first frame ${firstFrameMs.toFixed(0)} ms after the start of the load`);
  assert.ok(size <= 2 * 1024 * 1024, `${size} bytes`);
  assert.ok(firstFrameMs < 1000, `${firstFrameMs} ms`);
});
