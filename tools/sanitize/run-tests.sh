#!/usr/bin/env bash
# Runs the CTest suite of the sanitizer build under a private Xvfb display,
# with every report of AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer fatal. Each process, the test programs and every
# program they start, writes its reports to SAN_BUILD/sanitizer-reports/; the
# run fails when any report is there, whatever the tests said.
#
#   tools/sanitize/run-tests.sh SAN_BUILD [LABEL_REGEX] [JOBS]
set -euo pipefail
build=$(cd "$1" && pwd)
labels=${2:-}
jobs=${3:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
reports=$build/sanitizer-reports

rm -rf "$reports"
mkdir -p "$reports"

common="log_path=$reports/report:halt_on_error=1"
export ASAN_OPTIONS="$common:detect_leaks=1:check_initialization_order=1:suppressions=$here/asan.supp"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="$common:print_stacktrace=1:suppressions=$here/ubsan.supp"

status=0
"$here/../with-xvfb.sh" ctest --test-dir "$build" --output-on-failure -j "$jobs" \
  ${labels:+-L "$labels"} || status=$?

if compgen -G "$reports/report.*" >/dev/null; then
  for f in "$reports"/report.*; do
    echo "=== sanitizer report: $f"
    cat "$f"
  done
  echo "test-sanitize: the sanitizers reported faults (above; files in $reports)" >&2
  status=1
fi
exit $status
