# The two commands of the README are `make demo` and `make test`; both install
# what is missing (through sudo when not root), then build.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all build test unit-tests sanitized-tests fuzz-smoke demo bench fuzz clean

all: build

build:
	scripts/install-deps build
	cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

# Every suite in an ordinary build, then again under AddressSanitizer and
# UndefinedBehaviorSanitizer, after a short fuzzing run (so the test summary
# closes the output).
test:
	scripts/install-deps test
	$(MAKE) fuzz-smoke unit-tests sanitized-tests

unit-tests:
	cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)

sanitized-tests:
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVUEGEN_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

fuzz-smoke:
	scripts/fuzz 30

# The libFuzzer target over the whole models-file path, for five minutes.
fuzz:
	scripts/install-deps test
	scripts/fuzz 300

demo: build
	scripts/install-deps demo
	scripts/demo

# Benchmarks, reported as ratios against baselines measured in the same run.
bench:
	scripts/install-deps bench
	bench/run

clean:
	rm -rf build build-asan build-bench build-fuzz
