#!/usr/bin/env bash
# Sets up a Debian 12 machine for City Patrol, builds it, then plays it or runs the tests.
#   ./setup.sh play [game options]   build the release preset and start the game
#   ./setup.sh test                  build the release preset and run the whole test suite
#   ./setup.sh build [preset]        only install and build (release, debug or asan)
#   ./setup.sh fuzz [seconds]        build the fuzz preset (clang) and run each fuzz target
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache git
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev libbox2d-dev libsqlite3-dev libturbojpeg0-dev libjpeg62-turbo-dev libstb-dev
  nlohmann-json3-dev
  libsdl2-dev libepoxy-dev libopenal-dev fonts-wqy-microhei
  libgl1-mesa-dri libegl1 libegl-dev xvfb xauth
)

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "setup: installing ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  local preset="$1"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}

FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

has_display() {
  [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
}

command="${1:-play}"
shift || true
install_packages "${PACKAGES[@]}"
case "$command" in
  build)
    build "${1:-release}"
    ;;
  test)
    build release
    ctest --preset release -j "$(nproc)"
    tests/run-whole.sh build/release
    ;;
  fuzz)
    install_packages "${FUZZ_PACKAGES[@]}"
    build fuzz
    tests/run-fuzz.sh build/fuzz "${1:-30}"
    ;;
  play)
    build release
    if has_display || [ $# -gt 0 ]; then
      exec build/release/app/citypatrol "$@"
    fi
    echo "setup: no display found; the game plays itself headless for 20 simulated minutes"
    build/release/app/citypatrol --headless --autoplay --seconds 1200 --trace build/demo-trace.jsonl
    echo "setup: $(grep -c '"event":"win"' build/demo-trace.jsonl) calls won, $(grep -c '"event":"lose"' build/demo-trace.jsonl) lost; the run's events are in build/demo-trace.jsonl"
    ;;
  *)
    echo "usage: ./setup.sh play [game options] | test | build [preset] | fuzz [seconds]" >&2
    exit 2
    ;;
esac
