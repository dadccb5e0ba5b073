#!/usr/bin/env bash
# A game played by hand through a real X client and recorded, then replayed headless and in a
# window: the three traces must be the same byte for byte. Needs xvfb-run and xdotool; keeps its
# files in a fresh folder it names at the end.
#   tests/run-window-replay.sh build/release
set -uo pipefail
game="$(cd "${1:?usage: tests/run-window-replay.sh BUILD_DIR}" && pwd)/app/citypatrol"
work="$(mktemp -d)"
cd "$work" || exit 1
screen=(-a -s "-screen 0 1280x720x24")

# Window pixels from the top left, for the 1280x720 city: the call's accept button, the
# briefing's Go, the pause button, the pause dialog's resume.
cat >play.sh <<'EOF'
#!/usr/bin/env bash
"$1" --scene FreeFlight --data-dir data --record r.jsonl --trace a.jsonl >game.log 2>&1 &
pid=$!
xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
sleep 3; xdotool keydown Up; sleep 2; xdotool keydown Left; sleep 0.7; xdotool keyup Left
sleep 1; xdotool keyup Up
sleep 8.3; xdotool mousemove 505 338 click 1
sleep 1.5; xdotool mousemove 640 607 click 1
sleep 1; xdotool keydown w; sleep 2; xdotool keydown d; sleep 0.5; xdotool keydown space
sleep 0.4; xdotool keyup space keyup d; sleep 1; xdotool keyup w
sleep 0.5; xdotool mousemove 60 65 click 1
sleep 2; xdotool mousemove 376 200 click 1
sleep 0.5; xdotool mousedown 1; sleep 0.3; xdotool mousemove 400 300; sleep 0.3; xdotool mouseup 1
xdotool keydown Down; sleep 1.5; xdotool keyup Down
sleep 2; kill -TERM "$pid"
wait "$pid"
EOF
chmod +x play.sh

xvfb-run "${screen[@]}" ./play.sh "$game" || { echo "replay: the played game failed"; exit 1; }
"$game" --replay r.jsonl --headless --trace b.jsonl >headless.log 2>&1 || exit 1
xvfb-run "${screen[@]}" "$game" --replay r.jsonl --trace c.jsonl >window.log 2>&1 || exit 1
for event in accept launch pause resume; do
  grep -q "\"event\":\"$event\"" a.jsonl || echo "replay: the played game has no $event (see $work)"
done
if cmp a.jsonl b.jsonl && cmp a.jsonl c.jsonl; then
  echo "replay: played, headless and window traces are the same ($(wc -l <a.jsonl) lines; $work)"
else
  echo "replay: the traces differ; see $work"
  exit 1
fi
