# The two everyday commands: `make play` and `make test`.
# WERROR=ON turns warnings into errors (CI sets it).
CMAKE ?= cmake
CTEST ?= ctest
WERROR ?=
CONFIGURE_FLAGS := $(if $(WERROR),-DTARVINO_WERROR=$(WERROR))

.PHONY: all build play test test-normal test-asan bench install clean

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

bench: build
	./build/tarvino-bench

install: build
	$(CMAKE) --install build $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf build build-asan build-dev build-tidy
