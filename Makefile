# The two everyday commands: `make play` and `make test`; `make test-windows` for the Windows
# build under wine, `make windows-zip` for the zip Windows users unpack.
# WERROR=ON turns warnings into errors (CI sets it).
CMAKE ?= cmake
CTEST ?= ctest
WERROR ?=
CONFIGURE_FLAGS := $(if $(WERROR),-DTARVINO_WERROR=$(WERROR))

.PHONY: all build play test test-normal test-asan test-windows windows-zip bench install clean

all: build

# The game alone: it needs neither GoogleTest nor Google Benchmark.
play:
	$(CMAKE) --preset default $(CONFIGURE_FLAGS)
	$(CMAKE) --build --preset default --target tarvino
	./build/tarvino

build:
	$(CMAKE) --preset default $(CONFIGURE_FLAGS)
	$(CMAKE) --build --preset default

test: test-normal test-asan

test-normal: build
	$(CTEST) --preset default

test-asan:
	$(CMAKE) --preset asan $(CONFIGURE_FLAGS)
	$(CMAKE) --build --preset asan
	$(CTEST) --preset asan

# Cross-built with mingw-w64 into build-windows/, every test run under wine, then a scripted game.
test-windows:
	scripts/test-windows $(CONFIGURE_FLAGS)

# build-windows/tarvino-<version>-win64.zip: both programs and how to run them.
windows-zip:
	scripts/setup-deps windows
	$(CMAKE) --preset windows $(CONFIGURE_FLAGS)
	$(CMAKE) --build --preset windows --target windows-zip

bench: build
	./build/tarvino-bench

install: build
	$(CMAKE) --install build $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf build build-asan build-dev build-tidy build-windows
