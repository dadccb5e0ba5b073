#!/usr/bin/env bash
# How often the autoplay wins each kind of call: runs the city headless with the autoplay for
# several seeds side by side (fresh data folders), then counts the trace's mission results per
# call kind. Launches with no result (given up through the pause dialog) count as attempts.
#   tools/autoplay-wins.sh [BUILD_DIR] [FIRST_SEED] [LAST_SEED] [SECONDS] [JOBS]
set -euo pipefail
build=${1:-build/release}
first=${2:-1}
last=${3:-12}
seconds=${4:-3600}
jobs=${5:-6}
game="$build/app/citypatrol"
[[ -x $game ]] || { echo "no game at $game" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c \
    '"$1" --headless --scene FreeFlight --autoplay --seconds "$2" --seed {} \
        --data-dir "$3/data{}" --trace "$3/trace{}.jsonl" >"$3/log{}" 2>&1 ||
     echo "seed {}: exit $?" >&2' _ "$game" "$seconds" "$work"
python3 - "$work" "$first" "$last" "$seconds" <<'PY'
import json, sys, collections
work, lo, hi = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
wins, tries, reasons = collections.Counter(), collections.Counter(), collections.Counter()
firstWins, firstTries = collections.Counter(), collections.Counter()
for seed in range(lo, hi + 1):
    # `first` below: the launch is a call's first try, not a retry.
    kind_of, running, retried, first = {}, None, False, False
    for line in open(f"{work}/trace{seed}.jsonl"):
        e = json.loads(line)
        ev = e["event"]
        if ev == "call":
            kind_of[e["id"]] = e["kind"]
        elif ev == "retry":
            retried = True
        elif ev == "launch":
            if running: tries[running] += 1; reasons[(running, "unreported")] += 1
            running = kind_of.get(e["id"], "?")
            first, retried = not retried, False
        elif ev == "report" and running:
            tries[e["kind"]] += 1
            wins[e["kind"]] += e["won"]
            reasons[(e["kind"], e["reason"])] += 1
            if first: firstTries[e["kind"]] += 1; firstWins[e["kind"]] += e["won"]
            running = None
    if running: reasons[(running, "cut by the run's end")] += 1
print(f"seeds {lo}-{hi}, {sys.argv[4]} s each")
for kind in sorted(tries):
    r = ", ".join(f"{why} {n}" for (k, why), n in sorted(reasons.items()) if k == kind)
    print(f"{kind:11s} {wins[kind]:4d}/{tries[kind]:<4d} {100 * wins[kind] / tries[kind]:5.1f} %  "
          f"first tries {firstWins[kind]}/{firstTries[kind]}  ({r})")
PY
