#!/usr/bin/env bash
# usage: doxygen_check.sh DOXYGEN DOXYFILE
# Makes the API reference again with every Doxygen warning an error, among them a public class,
# function, signal or enumeration of the installed headers without a description, into a
# scratch folder (the reference the build made stays as it is).
set -euo pipefail
doxygen=$1 doxyfile=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  cat "$doxyfile"
  echo "OUTPUT_DIRECTORY = $work"
  echo "GENERATE_QHP = NO"
  echo "WARN_IF_UNDOCUMENTED = YES"
  echo "WARN_IF_DOC_ERROR = YES"
  echo "WARN_AS_ERROR = FAIL_ON_WARNINGS"
  echo "WARN_LOGFILE = $work/warnings.log"
} >"$work/Doxyfile"
if ! (cd "$(dirname "$doxyfile")" && "$doxygen" "$work/Doxyfile"); then
  cat "$work/warnings.log" >&2
  echo "FAIL: Doxygen warns about the installed headers (every public symbol needs a /// line)" >&2
  exit 1
fi
if [ -s "$work/warnings.log" ]; then
  cat "$work/warnings.log" >&2
  echo "FAIL: Doxygen warns about the installed headers" >&2
  exit 1
fi
[ -f "$work/html/index.html" ] || { echo "FAIL: no html/index.html" >&2; exit 1; }
echo "API reference: no warnings"
