#!/usr/bin/env bash
# Sets up everything Kelvo needs on a Debian 12 machine, builds it, and then either opens the
# button tester (`./build.sh run`) or runs every test (`./build.sh test`). `./build.sh test --sanitize`
# runs the tests in an AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
variant=${2:-}
case "$mode" in
  run|test|build) ;;
  *) echo "usage: $0 run | test [--sanitize] | build" >&2; exit 2 ;;
esac

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev libsdl2-dev
  xvfb xauth xdotool xclip imagemagick pulseaudio pulseaudio-utils sox
  fonts-dejavu-core fonts-liberation2 fontconfig
)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j2
}

install_packages
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

case "$mode" in
  build) build build ;;
  run)
    build build
    exec build/app/kelvo
    ;;
  test)
    if [ "$variant" = "--sanitize" ]; then
      dir=build-sanitize
      build "$dir" -DKELVO_SANITIZE=ON -DKELVO_BENCH=OFF
      export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    else
      dir=build
      build "$dir"
    fi
    ctest --test-dir "$dir" -j2 --output-on-failure
    ;;
esac
