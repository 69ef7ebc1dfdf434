#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for SECONDS each, JOBS at a time,
# over its corpus (FUZZ_BUILD/fuzz-corpus/<target>/, kept from run to run and
# grown by each) and its seeds (FUZZ_BUILD/fuzz-seeds/<target>/, made by
# fuzz/corpus.sh). Then prints per target the executions, the corpus, the
# coverage libFuzzer reached (cov: edges of our code, ft: features) and how
# the run ended. Exits 1 when any target found a crash, a hang, a leak or a
# sanitizer report; the input that shows it is kept in
# FUZZ_BUILD/fuzz-crashes/<target>/ and the whole report in
# FUZZ_BUILD/fuzz-logs/<target>.log.
#
#   fuzz/run.sh FUZZ_BUILD [SECONDS [JOBS [TARGET...]]]
#
# Without TARGETs, every target runs.
set -uo pipefail
fuzz_build=$(cd "$1" && pwd)
seconds=${2:-100}
jobs=${3:-2}
dict=$(cd "$(dirname "$0")" && pwd)/dict
bin=$fuzz_build/fuzz
corpus=$fuzz_build/fuzz-corpus
seeds=$fuzz_build/fuzz-seeds
crashes=$fuzz_build/fuzz-crashes
logs=$fuzz_build/fuzz-logs
scratch=$fuzz_build/fuzz-scratch

targets=(level_data system_data hiscore settings level_source sim_script sound_wav sound_mp3
         block_picture replay_file gamepad)
if [ $# -gt 3 ]; then
  targets=("${@:4}")
fi

# The largest input of each target (above its seeds, far below what slows it
# down) and its dictionary.
options_of() {
  case $1 in
    level_data | system_data) echo "-max_len=16384 -dict=$dict/datafile.dict" ;;
    hiscore) echo "-max_len=256 -dict=$dict/hiscore.dict" ;;
    settings | level_source | sim_script) echo "-max_len=4096 -dict=$dict/$1.dict" ;;
    sound_wav | sound_mp3) echo "-max_len=65536 -dict=$dict/$1.dict" ;;
    block_picture) echo "-max_len=70000 -dict=$dict/$1.dict" ;;
    replay_file | gamepad) echo "-max_len=8192 -dict=$dict/$1.dict" ;;
  esac
}

run_target() {
  local t=$1
  mkdir -p "$corpus/$t" "$crashes/$t" "$scratch/$t"
  # An allocation too large for any allocator gives NULL, as glibc's does,
  # instead of ending the run: the code under test handles NULL.
  # shellcheck disable=SC2046
  TMPDIR=$scratch/$t ASAN_OPTIONS=allocator_may_return_null=1 \
    "$bin/fuzz_$t" $(options_of "$t") -max_total_time="$seconds" -timeout=30 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/$t/" \
      "$corpus/$t" "$seeds/$t" > "$logs/$t.log" 2>&1
  echo $? > "$logs/$t.status"
}

rm -rf "$logs" "$scratch"
mkdir -p "$logs"
echo "fuzz: ${#targets[@]} targets, $seconds s each, $jobs at a time"
for t in "${targets[@]}"; do
  [ -x "$bin/fuzz_$t" ] || { echo "fuzz: $bin/fuzz_$t is missing"; exit 1; }
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  echo "fuzz: $t"
  run_target "$t" &
done
wait

failed=0
printf '\n%-14s %11s %8s %16s %6s %7s  %s\n' target executions exec/s corpus cov ft result
for t in "${targets[@]}"; do
  log=$logs/$t.log
  status=$(cat "$logs/$t.status" 2>/dev/null || echo 1)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  last=$(grep -E '^#[0-9]+.* cov: ' "$log" | tail -n 1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<< "$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<< "$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\)\/\([0-9A-Za-z]*\).*/\1 (\2)/p' <<< "$last")
  result=ok
  # Inputs slower than 10 s are noted; one slower than the time limit fails.
  slow=$(sed -n 's/.*Test unit written to \(.*\/slow-unit-.*\)/\1/p' "$log" | tail -n 1)
  [ -z "$slow" ] || result="ok; slow input: $slow"
  artifact=$(sed -n 's/.*Test unit written to //p' "$log" | grep -v '/slow-unit-' | tail -n 1)
  if [ "$status" != 0 ] || [ -n "$artifact" ]; then
    failed=1
    what=$(grep -m1 -E '^SUMMARY: |ERROR: libFuzzer: ' "$log" | sed 's/^SUMMARY: //; s/.*ERROR: //')
    result="FAILED: ${what:-exit status $status}; input: ${artifact:-none}"
  fi
  printf '%-14s %11s %8s %16s %6s %7s  %s\n' "$t" "${execs:-?}" "${rate:-?}" "${corp:-?}" \
    "${cov:-?}" "${ft:-?}" "$result"
done
echo "fuzz: logs in $logs, inputs that fail in $crashes"
exit $failed
