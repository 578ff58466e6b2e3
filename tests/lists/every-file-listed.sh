#!/usr/bin/env bash
# Every C and C++ file that the build with tests compiles is in one of the
# lists of CMakeLists.txt (or of the tests/*.cmake file that builds it), and
# every tests/*.cmake file is included: a file in none would be left out
# without a word, and a suite's tests would never run. LISTED, which CMake
# writes at configure time, holds what the build compiles and includes, one
# path a line relative to SOURCE_DIR.
#
# Usage: every-file-listed.sh SOURCE_DIR LISTED
set -euo pipefail

cd "$1"
listed=$2

# Every *_test.cpp wherever it is; every C and C++ file of the packages,
# main.cpp, tests/ and fuzz/, but tests/compile/ (files the compiler must
# refuse) and bench/ (built with VUEGEN_BENCH alone); every tests/*.cmake.
expected=$(
  {
    find . \( -path './build*' -o -path ./test-artifacts -o -name node_modules \
      -o -name .git \) -prune -o -name '*_test.cpp' -print
    find ./main.cpp ./cmd ./utils ./entities ./generation ./tests ./fuzz \
      \( -path ./tests/compile -o -name node_modules \) -prune -o \
      \( -name '*.cpp' -o -name '*.c' \) -print
    find ./tests -maxdepth 1 -name '*.cmake' -print
  } | sed 's|^\./||' | sort -u
)
missing=$(comm -23 <(printf '%s\n' "$expected") <(sort -u "$listed"))
if [[ -n $missing ]]; then
  echo "In no list of CMakeLists.txt, so never built:"
  printf '  %s\n' $missing
  echo "Add each to its list: core_sources (a package's code), unit_test_sources"
  echo "(a package's test), e2e_test_sources (a suite of tests/), support_sources"
  echo "(tests/support/) or extra_test_files (a tests/*.cmake)."
  exit 1
fi
echo "$(wc -l <<<"$expected") files, each in a list"
