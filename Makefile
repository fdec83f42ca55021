# The two everyday commands: `make play` and `make test`. Each first installs what it lacks
# (scripts/setup-deps). `make build` builds every program, `make package` the Debian package,
# `make test-windows` the Windows build under wine, `make windows-zip` the zip Windows users unpack,
# `make windows-installer` their installer; `make web` the page of the browser build in
# build-web/, `make serve-web` serves it on 127.0.0.1 (PORT, default 8000), `make test-web`
# drives it in headless Chromium; `make lint` the format check and clang-tidy.
# WERROR=ON turns warnings into errors (CI sets it); it is passed to every configure, so a plain
# run after one with WERROR=ON builds without it again.
CMAKE ?= cmake
CTEST ?= ctest
WERROR ?= OFF
CONFIGURE_FLAGS := -DTARVINO_WERROR=$(WERROR)

.PHONY: all build play test test-normal test-asan test-tsan test-windows windows-zip windows-installer package \
	bench install lint clean web serve-web test-web deps-play deps-test deps-package

all: build

deps-play:
	scripts/setup-deps play

deps-test:
	scripts/setup-deps test

deps-package:
	scripts/setup-deps package

# The game alone: it needs neither GoogleTest nor Google Benchmark.
play: deps-play
	$(CMAKE) --preset default $(CONFIGURE_FLAGS)
	$(CMAKE) --build --preset default --target tarvino
	./build/tarvino

build: deps-play
	$(CMAKE) --preset default $(CONFIGURE_FLAGS)
	$(CMAKE) --build --preset default

# The normal build's tests, then again under AddressSanitizer + UBSan, then the tests that start
# threads under ThreadSanitizer.
test: test-normal test-asan test-tsan

test-normal: deps-test
	$(CMAKE) --preset default $(CONFIGURE_FLAGS)
	$(CMAKE) --build --preset default
	$(CTEST) --preset default

test-asan: deps-test
	$(CMAKE) --preset asan $(CONFIGURE_FLAGS)
	$(CMAKE) --build --preset asan
	$(CTEST) --preset asan

test-tsan: deps-test
	$(CMAKE) --preset tsan $(CONFIGURE_FLAGS)
	$(CMAKE) --build --preset tsan
	$(CTEST) --preset tsan

# build-package/tarvino_<version>-1_<arch>.deb: the programs in /usr/games, the manual pages,
# the copyright file and the changelogs; built apart from build/, optimised and hardened.
package: deps-package
	$(CMAKE) --preset package $(CONFIGURE_FLAGS)
	$(CMAKE) --build --preset package --target package

# Cross-built with mingw-w64 into build-windows/, every test run under wine, then a scripted game.
test-windows:
	scripts/test-windows $(CONFIGURE_FLAGS)

# build-windows/tarvino-<version>-win64.zip: the programs, their launchers and how to run them.
# Neither wine nor GoogleTest is needed for it.
windows-zip:
	scripts/setup-deps windows-zip
	$(CMAKE) --preset windows $(CONFIGURE_FLAGS)
	$(CMAKE) --build --preset windows --target windows-zip

# build-windows/tarvino-<version>-setup.exe: the same files in a per-user installer (NSIS).
windows-installer:
	scripts/setup-deps windows-installer
	$(CMAKE) --preset windows $(CONFIGURE_FLAGS)
	$(CMAKE) --build --preset windows --target windows-installer

# The game in a browser: build-web/ holds the whole static page.
web:
	scripts/web $(CONFIGURE_FLAGS)

PORT ?= 8000
serve-web: web
	python3 -m http.server --bind 127.0.0.1 --directory build-web $(PORT)

test-web:
	scripts/test-web $(CONFIGURE_FLAGS)

# clang-format and clang-tidy as CI runs them (scripts/lint), over the default build's compile commands.
lint:
	scripts/setup-deps lint
	$(CMAKE) --preset default $(CONFIGURE_FLAGS)
	scripts/lint build

bench: deps-test build
	./build/tarvino-bench

install: build
	$(CMAKE) --install build $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf build build-asan build-tsan build-dev build-tidy build-windows build-package build-web
