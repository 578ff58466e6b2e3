# The two commands of the README are `make demo` and `make test`; both install
# what is missing (through sudo when not root), then build. `make build` and
# `make install` install no package: `make deps` does that on request.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
PREFIX ?= /usr/local
# The tool alone: no test tool is needed to build or install it.
TOOL_FLAGS = $(CMAKE_FLAGS) -DBUILD_TESTING=OFF
# What `make deps` installs: build, test, demo, bench or package.
DEPS ?= build

.PHONY: all deps build test unit-tests sanitized-tests demo install uninstall package bench fuzz clean

all: build

deps:
	scripts/install-deps $(DEPS)

build:
	scripts/check-build-deps
	cmake -S . -B build $(TOOL_FLAGS)
	cmake --build build -j $(JOBS) --target vuegen

# The formatting check, a short fuzzing run (its progress in
# build-fuzz/fuzz.log), every suite in build-tests, again with the POSIX
# fallbacks in build-portable, then under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan; one summary of the stages closes
# the output.
test:
	scripts/install-deps test
	JOBS=$(JOBS) scripts/test

# The fast loop: the packages' unit tests alone, in build-tests.
unit-tests:
	JOBS=$(JOBS) scripts/test unit

# Every suite under the sanitizers alone, in build-asan.
sanitized-tests:
	JOBS=$(JOBS) scripts/test asan

# The libFuzzer target over the whole models-file path, for five minutes.
fuzz:
	scripts/install-deps test
	scripts/fuzz 300

demo:
	scripts/install-deps demo
	$(MAKE) build
	scripts/demo

# bin/vuegen, share/man/man1/vuegen.1 and share/vuegen/frontend-kit under
# $(DESTDIR)$(PREFIX), through sudo only when that place is not writable as
# it is. Quoted, so that an empty DESTDIR stays an argument.
install: build
	scripts/install build "$(DESTDIR)" "$(PREFIX)"

# Removes what `make install` wrote under $(DESTDIR)$(PREFIX), and the
# folders it created, once empty; nothing else.
uninstall:
	scripts/uninstall "$(DESTDIR)" "$(PREFIX)"

# build/vuegen_<version>_<arch>.deb: apt-get install ./build/vuegen_*.deb
package:
	scripts/install-deps package
	$(MAKE) build
	cd build && cpack -G DEB
	@ls build/vuegen_*.deb

# Benchmarks, reported as ratios against baselines measured in the same run.
bench:
	scripts/install-deps bench
	bench/run

clean:
	rm -rf build build-tests build-asan build-bench build-fuzz build-portable
