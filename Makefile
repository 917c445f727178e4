# Entry points: `make test`, `make validate`, `make run`, `make editor`, `make bench`,
# `make fuzz`, `make lint`, `make format`.
# Each installs what is missing (scripts/setup), configures and builds first.

JOBS          ?= $(shell nproc 2>/dev/null || echo 2)
# The screen tests spend part of their time waiting on the X server, the
# window manager and the run loop's timers: one test program more than there
# are cores keeps the cores busy meanwhile (on two cores the sanitized run
# takes about 310 s instead of 360 s).
TEST_JOBS     := $(shell echo $$(($(JOBS) + 1)))
TEST_BUILD    := build/test
TSAN_BUILD    := build/tsan
RELEASE_BUILD := build/release
# Every tree builds with Ninja (scripts/setup installs it): it starts a test
# program's compiles while the libraries under it still link.
GENERATOR     := Ninja
# The test, ThreadSanitizer and release builds turn warnings into errors;
# WERROR=OFF lets a newer compiler's new warnings through on a developer's
# machine.
WERROR        ?= ON
TEST_OPTIONS  := -DCMAKE_BUILD_TYPE=Debug -DORVEX_SANITIZE=ON -DORVEX_WERROR=$(WERROR) \
                 -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g" -DCMAKE_C_FLAGS_DEBUG="-O0 -g"
# The test programs labelled "threads" (those whose tests start threads, see
# Tests/Support/ThreadStarts.h) run once more under ThreadSanitizer; its tree
# builds only them and what they link. Without address-space randomisation its
# shadow memory also maps on kernels that randomise more address bits than it
# expects.
TSAN_OPTIONS  := -DCMAKE_BUILD_TYPE=Debug -DORVEX_TSAN=ON -DORVEX_WERROR=$(WERROR) \
                 -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g" -DCMAKE_C_FLAGS_DEBUG="-O0 -g"
TSAN_RUN      := $(shell setarch -R true >/dev/null 2>&1 && echo setarch -R)
# GCC 12's sanitizer runtime takes a dynamic TLS block that happens to start
# at a certain offset in its page for an old glibc's block with a header, and
# LeakSanitizer's tracer then reads a bogus range and dies at exit ("Tracer
# caught signal 11") after every check passed. Libraries opened with dlopen
# (the desktop's) make such blocks, so the sanitized runs leave the runtime's
# __tls_get_addr interception off; the programs they start inherit it.
ASAN_RUN      := env ASAN_OPTIONS=intercept_tls_get_addr=0
# The release build also compiles the benchmarks and the fuzz targets' sources,
# so that `make test` (and CI) sees every part of the tree build, and the
# warnings that only the optimiser finds.
RELEASE_OPTIONS := -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCHMARKS=ON \
                   -DORVEX_BUILD_FUZZ_SOURCES=ON -DORVEX_WERROR=$(WERROR)
# zqhost's validation of the plug-in: briefly after every test suite (a few
# seconds even in the sanitized unoptimised build), in full on the release build.
ZQHOST                 := Source/Tools/zqhost/zqhost
VALIDATE_CI_STRICTNESS := 1
# The libFuzzer targets (Fuzz/), built with clang in a tree of their own and
# run FUZZ_SECONDS each.
FUZZ_BUILD    := build/fuzz
FUZZ_SECONDS  ?= 60
FUZZ_PACKAGES := clang libclang-rt-14-dev
# Configures tree $(1) with options $(2); a tree that an older checkout made
# with another generator is made anew, as CMake cannot switch one in place.
configure = @if [ -f $(1)/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=$(GENERATOR)$$' $(1)/CMakeCache.txt; then \
                rm -rf $(1); fi; \
            cmake -S . -B $(1) -G $(GENERATOR) $(2) >/dev/null

.PHONY: all test validate run editor bench fuzz lint format setup test-build release-build fuzz-build clean

all: test

setup:
	@./scripts/setup

test-build: setup
	$(call configure,$(TEST_BUILD),$(TEST_OPTIONS))
	@cmake --build $(TEST_BUILD) -j $(JOBS)

test: test-build
	@cd $(TEST_BUILD) && $(ASAN_RUN) ctest --output-on-failure -j $(TEST_JOBS)
	$(call configure,$(TSAN_BUILD),$(TSAN_OPTIONS))
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target orvex_threaded_tests
	@cd $(TSAN_BUILD) && $(TSAN_RUN) ctest --output-on-failure -j $(TEST_JOBS) --label-regex '^threads$$'
	@$(ASAN_RUN) $(TEST_BUILD)/$(ZQHOST) validate --strictness $(VALIDATE_CI_STRICTNESS)
	@$(MAKE) --no-print-directory release-build

release-build: setup
	$(call configure,$(RELEASE_BUILD),$(RELEASE_OPTIONS))
	@cmake --build $(RELEASE_BUILD) -j $(JOBS)

run: release-build
	@./scripts/run $(RELEASE_BUILD)

# The plug-in's editor in a window on the display, on the factory preset
# "Flat", until the window is closed.
editor: release-build
	@$(RELEASE_BUILD)/$(ZQHOST) editor --factory Flat

validate: release-build
	@$(RELEASE_BUILD)/$(ZQHOST) validate

# The side-by-side comparison's opponents (the build's process_time times
# every run); BENCH_PAIRS runs of zqhost alternate with each.
BENCH_PACKAGES := sox x42-plugins lv2file
BENCH_PAIRS   ?= 5

bench: release-build
	@./scripts/setup $(BENCH_PACKAGES)
	@./scripts/bench $(RELEASE_BUILD) $(BENCH_PAIRS)

fuzz-build:
	@./scripts/setup $(FUZZ_PACKAGES)
	$(call configure,$(FUZZ_BUILD),-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	    -DORVEX_FUZZ=ON -DORVEX_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_FLAGS_DEBUG="-O1 -g")
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	@./scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# clang-tidy's profile (.clang-tidy) over the sources under Source/, each
# compiled alone as in build/lint's compile commands, with the headers of ours
# they include. Only the formula parser is generated first: the formula sources
# include its headers.
LINT_BUILD    := build/lint
LINT_OPTIONS  := -DCMAKE_BUILD_TYPE=Debug -DORVEX_UNITY_BUILD=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

lint:
	@./scripts/setup clang-tidy
	$(call configure,$(LINT_BUILD),$(LINT_OPTIONS))
	@cmake --build $(LINT_BUILD) -j $(JOBS) --target orvex_math_grammar
	@cd $(LINT_BUILD) && $$(command -v run-clang-tidy || command -v run-clang-tidy-14) -quiet -j $(JOBS) -p . '^$(CURDIR)/Source/'

# Rewrites the tracked C++ sources in the tree's .clang-format style; the
# clang_format_check test fails on any file that drifts from it.
format:
	@./scripts/setup
	@./scripts/format

clean:
	rm -rf build
