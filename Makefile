# Short cuts over the CMake presets; `make help` lists them.

PRESETS := native asan tsan windows
JOBS ?= $(shell nproc)

MAKEFLAGS += --no-print-directory
.NOTPARALLEL:
.PHONY: all setup test check format clean help

all: build-native build-windows ## Build libzrcm.so and zrcm.dll

setup: ## Install the Debian packages that are missing
	@tools/setup/install-packages

test: $(PRESETS:%=test-%) ## Build and run all tests; test-asan and the like do one preset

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

configure-%: setup
	cmake --preset $* --log-level=WARNING

build-%: configure-%
	cmake --build --preset $* --parallel $(JOBS)

test-%: build-%
	ctest --preset $* --parallel $(JOBS)
