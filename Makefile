# Entry points for people and CI. Every target but uninstall installs what is missing first.
BUILD_DIR := build/release
# How many compilers and tests run at once (make JOBS=8 build).
JOBS ?= $(shell nproc)
CONFIGURE_FLAGS := $(if $(CI),-DLUMIVANE_WERROR=ON,)

.PHONY: deps build windows run test tidy bench package uninstall web web-serve

deps:
	bash scripts/install-deps.sh

build: deps
	cmake --preset release $(CONFIGURE_FLAGS)
	cmake --build --preset release --parallel $(JOBS)

# The Windows saver, cross-built with MinGW-w64: build/windows/lumivane.scr (and the suites of
# the layers it is made of, which `make test` runs under Wine).
windows: deps
	cmake --preset windows $(CONFIGURE_FLAGS)
	cmake --build --preset windows --parallel $(JOBS)

# The saver, full screen, as the screen-saver host starts it.
run: build
	./$(BUILD_DIR)/app/lumivane /S

# Every test; the window and OpenGL tests need an X server, so all run under one Xvfb. It must
# not reset when its last client leaves: a test connecting during the reset would be refused.
# Then the Windows build's suites under Wine, on an Xvfb of their own for the saver's windows,
# and the web build's: the suites without a window under node, the page in headless Chromium.
test: build windows web
	xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --preset release --parallel $(JOBS)
	xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --preset windows --parallel $(JOBS)
	ctest --preset web --parallel $(JOBS)

# The page (build/web/index.html, lumivane.js, lumivane.wasm) with Debian's emscripten, and the
# suites without a window built for the web.
web: deps
	cmake --preset web
	cmake --build --preset web --parallel $(JOBS)

# The page on this machine alone, http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C ends it).
WEB_PORT ?= 8000
web-serve: web
	python3 -m http.server --bind 127.0.0.1 --directory build/web $(WEB_PORT)

# clang-tidy with the checked-in .clang-tidy over the code, tools, tests and benches; any
# finding fails. It reads the build's compile_commands.json and Qt's generated headers, and the
# Windows build's for the Windows host.
tidy: build windows
	JOBS=$(JOBS) bash scripts/tidy.sh $(BUILD_DIR)

# The device and display benchmarks draw with OpenGL, so they too run under Xvfb; then the
# saver's CPU side by side with fireworkx, each on an X server of its own (bench/saver-cpu.sh).
bench: build
	xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" sh -c 'for b in $(BUILD_DIR)/bench/*_bench; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done'
	bash bench/saver-cpu.sh $(BUILD_DIR)

# The Debian package, build/release/lumivane_<version>_<arch>.deb (installs under /usr).
package: build
	cmake --build --preset release --target package

# Removes what `cmake --install $(BUILD_DIR)` put down, as its manifest lists it, under DESTDIR
# when set (make uninstall DESTDIR=/tmp/stage).
uninstall:
	DESTDIR="$(DESTDIR)" bash scripts/uninstall.sh $(BUILD_DIR)/install_manifest.txt
