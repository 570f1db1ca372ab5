#!/usr/bin/env bash
# usage: example_check.sh BUILD_DIR SOURCE_DIR KELVO_RENDER [EXTRA_FLAGS] [COMPILER_LAUNCHER]
# Installs the build into a temporary prefix, builds examples/ against that installation alone
# and runs the button example: its face must be the one kelvo-render draws for the same settings
# (so the installed libraries carry the skins compiled into them) and a click must reach it.
set -euo pipefail
build=$1 source=$2 render=$3 flags=${4:-} launcher=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }

configure=(-S "$source/examples" -B "$work/examples" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$work/prefix"
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags")
[ -n "$launcher" ] && configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher")
cmake "${configure[@]}" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configuring the examples"; }
cmake --build "$work/examples" -j2 >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "building the examples"; }
# The form's controls come from its .ui through uic.
grep -q 'new kelvo::KelvoColorPicker' "$work"/examples/kelvo_form_example_autogen/include/ui_form.h ||
  fail "uic did not write the form's controls"

# A program may link every target the package exports, not only Kelvo::Widgets.
targets=$(find "$work/prefix" -name KelvoTargets.cmake -exec sed -n 's/^add_library(\(Kelvo::[A-Za-z]*\) .*/\1/p' {} + | sort -u | tr '\n' ' ')
[ -n "$targets" ] || fail "the package exports no targets"
mkdir -p "$work/every"
cat >"$work/every/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(KelvoEveryTarget LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(Kelvo REQUIRED)
add_executable(every main.cpp)
target_link_libraries(every PRIVATE $targets)
CMAKE
printf '#include <kelvo/kelvocolorpicker.h>\n#include <kelvo/kelvoclick.h>\n#include <QApplication>\nint main(int c, char** v) { QApplication a(c, v); kelvo::KelvoClick b; kelvo::KelvoColorPicker p; return b.InitProperties() ? 0 : 1; }\n' >"$work/every/main.cpp"
every=(-S "$work/every" -B "$work/every-build" "${configure[@]:4}")
cmake "${every[@]}" >"$work/every.log" 2>&1 &&
  cmake --build "$work/every-build" >>"$work/every.log" 2>&1 && "$work/every-build/every" ||
  { cat "$work/every.log"; fail "a program linking every exported target ($targets)"; }

# <kelvo/version.h> is installed and says the project's version.
version=$(sed -n 's/^project(Kelvo VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
said=$("$work/examples/kelvo_click_example" --version)
[ "$said" = "$version" ] || fail "the example was built against version \"$said\", the project is $version"

said=$("$work/examples/kelvo_click_example" --check "$work/face.png")
[ "$said" = "Clicked 1 time(s)" ] || fail "the example said \"$said\" after one click"

"$render" --set ButtonStyle=Cherry --set 'Caption=&Save' --set "ButtonIcon=$source/examples/save.png" \
  --set ButtonIconShow=True --size 120x36 --out "$work/expected.png"
differ=$(compare -metric AE "$work/face.png" "$work/expected.png" null: 2>&1) || true
[ "$differ" = "0" ] || fail "the example's face differs from kelvo-render's in $differ pixels"
echo "installed package: examples built against it, face and click as expected"
