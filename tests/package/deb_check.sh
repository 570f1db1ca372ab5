#!/usr/bin/env bash
# usage: deb_check.sh BUILD_DIR SOURCE_DIR
# Makes the Debian packages from the built tree (no second build), installs them with apt-get,
# builds examples/ against /usr through find_package and through pkg-config, runs the button
# example offscreen, imports the Python module and runs its example with Debian's python3, and
# runs lintian on the packages, which must report no errors. It installs
# into the system, so it runs only as root on a machine that may be changed, which CI says with
# KELVO_PACKAGE_INSTALL=1 (.ci/run), and is skipped otherwise; it removes the packages at the end.
# KELVO_DEB_EXTRACT=DIR unpacks the packages into DIR instead of installing them, to try the
# rest on a machine that must stay as it is. KELVO_DEB_DOCS=1 (set where the build makes the API
# reference) expects libkelvo-doc too.
set -euo pipefail
build=$(realpath "$1") source=$(realpath "$2")
extract=${KELVO_DEB_EXTRACT:+$(realpath -m "$KELVO_DEB_EXTRACT")}

if [ -z "$extract" ] && [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing the packages needs root (it runs in CI, on a throwaway machine)"
  exit 77
fi
if [ -z "$extract" ] && [ "${KELVO_PACKAGE_INSTALL:-}" != 1 ]; then
  echo "SKIP: this test installs packages into the system; set KELVO_PACKAGE_INSTALL=1 on a throwaway machine (CI does)"
  exit 77
fi
for tool in cpack dpkg-shlibdeps lintian pkg-config; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (build.sh installs it)" >&2; exit 1; }
done
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
installed=()
cleanup() {
  if [ ${#installed[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${installed[@]}" >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/debs" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
cd "$work/debs"
debs=(*.deb)
packages=(libkelvo0 libkelvo-dev kelvo-tools qt6-designer-plugin-kelvo python3-kelvo qml6-module-kelvo)
[ "${KELVO_DEB_DOCS:-}" = 1 ] && packages+=(libkelvo-doc)
for name in "${packages[@]}"; do
  ls "${name}"_*.deb >/dev/null 2>&1 || fail "no package $name among ${debs[*]}"
done

lintian --fail-on error --suppress-tags binary-without-manpage "${debs[@]}" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian reports errors"; }
grep -E '^[EW]:' "$work/lintian.log" || true

if [ -n "$extract" ]; then
  for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$extract"; done
  root=$extract
else
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./*.deb >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }
  installed=("${packages[@]}")
  root=
fi
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
[ -f "$root/usr/lib/$multiarch/qt6/plugins/designer/libkelvo_designer.so" ] ||
  fail "the Designer plugin is not in Debian's Designer plugin folder"
for program in kelvo kelvo-gallery kelvo-render; do
  [ -x "$root/usr/bin/$program" ] || fail "kelvo-tools has no $program"
done
if [ "${KELVO_DEB_DOCS:-}" = 1 ]; then
  [ "$(dpkg-deb -f libkelvo-doc_*.deb Architecture)" = all ] || fail "libkelvo-doc is not Architecture: all"
  [ -f "$root/usr/share/doc/libkelvo-doc/html/index.html" ] || fail "libkelvo-doc has no html/index.html"
  [ -f "$root/usr/share/doc/libkelvo-doc/html/classkelvo_1_1KelvoClick.html" ] || fail "libkelvo-doc has no page of KelvoClick"
  [ -s "$root/usr/share/qt6/doc/kelvo.qch" ] || fail "libkelvo-doc has no /usr/share/qt6/doc/kelvo.qch"
fi

# The examples against /usr through the CMake package, as a user builds them.
export QT_QPA_PLATFORM=offscreen
prefix=()
[ -n "$root" ] && prefix=(-DCMAKE_PREFIX_PATH="$root/usr")
cmake -S "$source/examples" -B "$work/examples" -DCMAKE_BUILD_TYPE=Release "${prefix[@]}" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configuring the examples against the packages"; }
cmake --build "$work/examples" -j2 >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "building the examples"; }
[ -n "$root" ] && export LD_LIBRARY_PATH="$root/usr/lib/$multiarch"
said=$("$work/examples/kelvo_click_example" --check "$work/face.png")
[ "$said" = "Clicked 1 time(s)" ] || fail "the CMake-built example said \"$said\" after one click"

# And through pkg-config.
[ -n "$root" ] && export PKG_CONFIG_PATH="$root/usr/lib/$multiarch/pkgconfig"
flags=$(pkg-config --cflags --libs kelvo) || fail "pkg-config does not know kelvo"
# Qt's headers insist on position-independent code, which its .pc files leave to the program.
c++ -std=c++20 -fPIC -O1 "$source/examples/click.cpp" -o "$work/click-pc" $flags 2>"$work/pc.log" ||
  { cat "$work/pc.log"; fail "building the example with pkg-config --cflags --libs kelvo"; }
said=$("$work/click-pc" --check "$work/face-pc.png")
[ "$said" = "Clicked 1 time(s)" ] || fail "the pkg-config-built example said \"$said\" after one click"
# The Python module from python3-kelvo, by Debian's interpreter, with nothing of the build tree on its paths.
python=(env -u PYTHONPATH -u LD_LIBRARY_PATH /usr/bin/python3)
if [ -n "$root" ]; then
  python=(env PYTHONPATH="$root/usr/lib/python3/dist-packages" LD_LIBRARY_PATH="$root/usr/lib/$multiarch" /usr/bin/python3)
fi
(cd "$work" && "${python[@]}" -c "from PyQt6.QtWidgets import QApplication; import kelvo") ||
  fail "python3-kelvo: the module kelvo does not import"
said=$(cd "$work" && "${python[@]}" "$source/examples/python/layout.py" --check | head -n 1) ||
  fail "python3-kelvo: the Python example failed"
[ "$said" = "1 click(s)" ] || fail "the Python example said \"$said\" after one click"
# The QML example from the installed module, as Qt's qml tool runs it: it loads and keeps running
# until the timeout ends it (124), which a failure to load would not.
[ -f "$root/usr/lib/$multiarch/qt6/qml/Kelvo/qmldir" ] || fail "the QML module is not in Debian's QML folder"
qmlimport=()
[ -n "$root" ] && qmlimport=(-I "$root/usr/lib/$multiarch/qt6/qml")
status=0
QT_QUICK_BACKEND=software timeout 5 /usr/lib/qt6/bin/qml -a widget "${qmlimport[@]}" "$source/examples/qml/main.qml" \
  >"$work/qml.log" 2>&1 || status=$?
[ "$status" = 124 ] && ! grep -qiE 'error|not installed|unavailable|is not a type' "$work/qml.log" ||
  { cat "$work/qml.log"; fail "qml -a widget could not run the QML example ($status)"; }
echo "packages: ${debs[*]}: lintian without errors, examples built against /usr with CMake and pkg-config, the Python module imports, the QML example run"
