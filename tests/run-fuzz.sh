#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for SECONDS each, side by side, starting from the
# small inputs in fuzz/corpus/<name> (copied: what a run adds stays in the build folder). A crash,
# leak or undefined behaviour fails the run; its input is kept beside the target's log.
#   tests/run-fuzz.sh build/fuzz 30
set -uo pipefail
build_dir="$(cd "${1:?usage: tests/run-fuzz.sh BUILD_DIR [SECONDS]}" && pwd)"
seconds="${2:-30}"
corpora="$(cd "$(dirname "$0")/../fuzz/corpus" && pwd)"

run_one() {
  local binary="$1" seconds="$2" corpora="$3"
  local name work
  name="$(basename "$binary")"
  work="$(dirname "$binary")/$name.run"
  rm -rf "$work" && mkdir -p "$work/corpus"
  cp -r "$corpora/${name#fuzz_}/." "$work/corpus/"
  if (cd "$work" && "$binary" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=1024 \
        corpus >log 2>&1); then
    echo "fuzz: $name ran ${seconds}s, $(grep -o 'Done [0-9]* runs' "$work/log" | tail -1) clean"
  else
    echo "fuzz: $name FAILED; see $work/log and the crash-* input beside it"
    tail -n 30 "$work/log"
    return 1
  fi
}
export -f run_one

targets="$(find "$build_dir/fuzz" -maxdepth 1 -name 'fuzz_*' -type f -executable | sort)"
[ -n "$targets" ] || { echo "fuzz: no targets under $build_dir/fuzz" >&2; exit 1; }
echo "$targets" | xargs -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$corpora"
