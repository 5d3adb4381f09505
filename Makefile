# Short cuts over the CMake presets; `make help` lists them.

PRESETS := native asan tsan windows
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

MAKEFLAGS += --no-print-directory
.NOTPARALLEL:
.PHONY: all setup isolation demo test bench fuzz check format clean help

all: library-native library-windows ## Build libzrcm.so and zrcm.dll

setup: ## Install the Debian packages that are missing
	@tools/setup/install-packages

demo: isolation configure-native ## Run the example against simulated printers
	cmake --build --preset native --parallel $(JOBS) --target printers
	@tests/support/isolate tests/examples/demo.py "$(CURDIR)/build/native/bin/printers"

test: $(PRESETS:%=test-%) ## Build and run all tests; test-asan and the like do one preset

bench: isolation configure-native ## Run each benchmark beside its yardstick
	cmake --build --preset native --parallel $(JOBS) --target benchmarks
	@for program in build/native/bin/*_bench; do tests/support/isolate $$program || exit 1; done

fuzz: isolation build-fuzz ## Run each fuzz target, or those of FUZZ_TARGETS, for FUZZ_SECONDS
	@JOBS=$(JOBS) tools/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

check: configure-native ## Check formatting, layering and clang-tidy
	tools/check/format
	tools/check/layers
	tools/check/tidy

format: setup ## Reformat the C and C++ sources
	tools/check/format --fix

clean: ## Remove everything that was built
	rm -rf build

help: ## List these targets
	@sed -n 's/^\([a-z]*\):.*## /\1\t/p' Makefile | expand -t 10

# Tells once, and before the long build, if programs cannot be given a private network.
isolation: setup
	@tests/support/isolate true

configure-%: setup
	cmake --preset $* --log-level=WARNING

library-%: configure-%
	cmake --build --preset $* --parallel $(JOBS) --target zrcm zrcm-pack

build-%: configure-%
	cmake --build --preset $* --parallel $(JOBS)

test-%: isolation build-%
	ctest --preset $* --parallel $(JOBS)
