#!/usr/bin/env bash
# Sets up everything Kelvo needs on a Debian 12 machine, builds it, and then either opens the
# button tester (`./build.sh run`) or runs every test (`./build.sh test`). `./build.sh test --sanitize`
# runs the tests in an AddressSanitizer + UndefinedBehaviorSanitizer build with leak checking.
# `./build.sh fuzz [SECONDS]` builds the fuzz harnesses with clang and runs each for SECONDS (25).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
variant=${2:-}
case "$mode" in
  run|test|build|fuzz) ;;
  *) echo "usage: $0 run | test [--sanitize] | build | fuzz [SECONDS]" >&2; exit 2 ;;
esac

# What the libraries and the tester need; `run` installs only these.
packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev libsdl2-dev
  fonts-dejavu-core fonts-liberation2 fontconfig
)
# What the tests, the benchmarks, the Designer plugin, the Python and QML modules and the API reference add.
if [ "$mode" != run ]; then
  packages+=(
    qt6-tools-dev libqt6opengl6-dev libgtest-dev libbenchmark-dev
    xvfb xauth xdotool xclip imagemagick pulseaudio pulseaudio-utils sox
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    dpkg-dev lintian
    python3-dev python3-pyqt6 pyqt6-dev sip-tools python3-pyqtbuild python3-pytest
    qt6-declarative-dev qml6-module-qtquick qml6-module-qtquick-layouts qml6-module-qtquick-window
    qml6-module-qtqml-workerscript qml-qt6
    doxygen qt6-documentation-tools
  )
fi
# Only the fuzz step needs clang; libFuzzer and the sanitizer runtimes come in libclang-rt.
if [ "$mode" = fuzz ]; then packages+=(clang libclang-rt-14-dev); fi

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

# Everything: the libraries, the programs, the Designer plugin, the Python module, the tests and the
# benchmarks (the sanitizer build leaves the Python module out: python3 is not instrumented). The
# library folder is Debian's multiarch one, as under /usr, so the Debian packages are made from
# this very tree (the DebianPackages test) and put the Designer plugin where Debian's Designer looks.
everything=(-DKELVO_BUILD_TESTS=ON -DKELVO_BUILD_BENCH=ON -DKELVO_BUILD_APPS=ON -DKELVO_BUILD_DESIGNER_PLUGIN=ON -DKELVO_BUILD_PYTHON=ON
  -DKELVO_BUILD_QML=ON)

configure() {  # configure DIR [cmake options...]
  local dir=$1; shift
  local launcher=()
  # A compiler cache, where the machine has one, makes building an unchanged tree again quick.
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@" >/dev/null
}

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  configure "$dir" "${everything[@]}" -DCMAKE_INSTALL_LIBDIR="lib/$(gcc -print-multiarch)" "$@"
  cmake --build "$dir" -j2
}

# Leak checking reports what the project leaks; the libraries below keep some allocations for
# the life of the process on purpose, and those are named in the suppression file.
sanitizer_options() {
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
}

# fuzz_one NAME MAX_LEN CORPUS...: runs one harness for $seconds, seeded from the named folders
# of ../shared/corpora that exist and from what earlier runs found. A crash, a leak, a hang or
# an input that needs too much memory fails the step and leaves the input in build-fuzz/findings.
fuzz_one() {
  local name=$1 max_len=$2; shift 2
  local corpus=build-fuzz/corpus/$name seeds=()
  mkdir -p "$corpus" build-fuzz/findings
  for set in "$@"; do [ -d "../shared/corpora/$set" ] && seeds+=("../shared/corpora/$set"); done
  [ ${#seeds[@]} -gt 0 ] || echo "fuzz $name: no seeds in ../shared/corpora; starting from nothing"
  echo "fuzz $name: ${seconds}s"
  KELVO_FUZZ_SEED=$corpus/seed-$name build-fuzz/fuzz/${name}_fuzz -max_total_time="$seconds" -max_len="$max_len" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$name-" \
    "$corpus" "${seeds[@]}" 2>"build-fuzz/$name.log" || { tail -n 60 "build-fuzz/$name.log"; return 1; }
  grep -E '^stat::(number_of_executed_units|new_units_added)' "build-fuzz/$name.log"
}

install_packages
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

case "$mode" in
  build) build build ;;
  run)
    # Only the tester and the libraries it links; the tests, benchmarks and plugin wait for `test`.
    configure build -DKELVO_BUILD_TESTS=OFF -DKELVO_BUILD_BENCH=OFF -DKELVO_BUILD_APPS=ON -DKELVO_BUILD_DESIGNER_PLUGIN=OFF \
      -DKELVO_BUILD_QML=OFF
    cmake --build build -j2 --target kelvo
    exec build/app/kelvo
    ;;
  test)
    if [ "$variant" = "--sanitize" ]; then
      dir=build-sanitize
      build "$dir" -DKELVO_SANITIZE=ON -DKELVO_BUILD_BENCH=OFF -DKELVO_BUILD_PYTHON=OFF
      sanitizer_options
    else
      dir=build
      build "$dir"
    fi
    ctest --test-dir "$dir" -j2 --output-on-failure
    ;;
  fuzz)
    seconds=${variant:-25}
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DKELVO_FUZZ=ON -DKELVO_BUILD_TESTS=OFF -DKELVO_BUILD_BENCH=OFF \
      -DKELVO_BUILD_APPS=OFF -DKELVO_BUILD_DESIGNER_PLUGIN=OFF -DKELVO_BUILD_QML=OFF >/dev/null
    cmake --build build-fuzz -j2 --target wave_fuzz settings_fuzz propertybag_fuzz picture_fuzz controlstore_fuzz
    sanitizer_options
    failed=0
    fuzz_one wave 65536 hound-testsamples scipy-wav qtmultimedia-tests || failed=1
    fuzz_one settings 8192 inih-tests naughty-strings || failed=1
    fuzz_one propertybag 65536 inih-tests naughty-strings qtbase-tests || failed=1
    fuzz_one picture 65536 bmpsuite gif-test-suite image-rs-tests pillow-tests libjpeg-turbo-afl qtbase-tests || failed=1
    fuzz_one controlstore 16384 inih-tests naughty-strings || failed=1
    exit $failed
    ;;
esac
