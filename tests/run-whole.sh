#!/usr/bin/env bash
# Runs every test binary of a build folder once as a whole process, in a shuffled order, several
# side by side: tests that lean on each other's leftovers or on the order CTest happens to pick
# fail here. The shuffle seed each binary used is in its log.
#   tests/run-whole.sh build/release
set -uo pipefail
build_dir="${1:?usage: tests/run-whole.sh BUILD_DIR}"
build_dir="$(cd "$build_dir" && pwd)"

run_one() {
  local binary="$1"
  local log="$binary.whole.log"
  if (cd "$(dirname "$binary")" && "$binary" --gtest_shuffle --gtest_brief=1 >"$log" 2>&1); then
    echo "whole: $(basename "$binary") passed"
  else
    echo "whole: $(basename "$binary") FAILED ($(grep -m1 -o 'seed of [0-9]*' "$log")); see $log"
    return 1
  fi
}
export -f run_one

find "$build_dir" -name '*_tests' -type f -executable | sort |
  xargs -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {}
