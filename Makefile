# Entry points: `make test`, `make run`, `make bench`.
# Each installs what is missing (scripts/setup), configures and builds first.

JOBS          ?= $(shell nproc 2>/dev/null || echo 2)
TEST_BUILD    := build/test
RELEASE_BUILD := build/release

.PHONY: all test run bench setup test-build release-build clean

all: test

setup:
	@./scripts/setup

test-build: setup
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DORVEX_SANITIZE=ON \
	    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_FLAGS_DEBUG="-O1 -g" >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)

test: test-build
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

release-build: setup
	@cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release \
	    -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCHMARKS=ON >/dev/null
	@cmake --build $(RELEASE_BUILD) -j $(JOBS)

run: release-build
	@./scripts/run $(RELEASE_BUILD)

bench: release-build
	@./scripts/bench $(RELEASE_BUILD)

clean:
	rm -rf build
