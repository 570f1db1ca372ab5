#!/usr/bin/env bash
# usage: check_symbols.sh LIBRARY LIST [--update]
# The symbols the shared library exports, demangled and sorted, must be the checked-in LIST: a
# symbol that appears or goes is a change of the library's binary interface and fails with the
# difference. After a deliberate change, `--update` (or `cmake --build build --target
# update_symbols`) writes the new list, to be committed with the change.
set -euo pipefail
library=$1 list=$2 mode=${3:-}

exported() { nm -D --defined-only -C "$library" | sed -E 's/^[0-9a-fA-F]+ [A-Za-z] //' | LC_ALL=C sort -u; }

if [ "$mode" = --update ]; then
  exported >"$list"
  echo "wrote $(wc -l <"$list") symbols to $list"
  exit 0
fi
[ -f "$list" ] || { echo "FAIL: no list $list; write it with --update" >&2; exit 1; }
if ! diff -u "$list" <(exported) --label "$list (checked in)" --label "$library (built)"; then
  echo "FAIL: the exported symbols changed. If that is meant, refresh the list with" >&2
  echo "  cmake --build <build dir> --target update_symbols   and commit it; see README" >&2
  exit 1
fi
echo "exported symbols: $(wc -l <"$list"), as listed"
