#!/usr/bin/env bash
# Runs one fuzzer for FUZZ_SECONDS seconds (15 by default); ctest calls it.
#   run_fuzzer.sh FUZZER SOURCE_DIR WORK_DIR
# The fuzzer works on WORK_DIR/corpus/<name>: a copy of the committed seeds in
# SOURCE_DIR/corpus/<name> plus whatever earlier runs added there (the
# committed seeds are never written to). libFuzzer's log goes to
# WORK_DIR/<name>.log and a failing input to WORK_DIR/artifacts/<name>/.
# Exits non-zero when the fuzzer crashes, hangs or trips a sanitizer.
set -euo pipefail
fuzzer=$1 source_dir=$2 work=$3
name=$(basename "$fuzzer")
seconds=${FUZZ_SECONDS:-15}
case $seconds in
  ''|*[!0-9]*|0) echo "FUZZ_SECONDS wants a positive whole number, not '$seconds'" >&2; exit 2 ;;
esac

corpus=$work/corpus/$name
artifacts=$work/artifacts/$name/
log=$work/$name.log
rm -rf "$artifacts"
mkdir -p "$corpus" "$artifacts"
cp -R "$source_dir/corpus/$name/." "$corpus/"
chmod -R u+w "$corpus"
options=(-max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048
         -print_final_stats=1 -artifact_prefix="$artifacts")
dict=$source_dir/${name#fuzz_}.dict
[ -f "$dict" ] && options+=(-dict="$dict")

echo "$name: ${seconds}s on $corpus"
status=0
ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  "$fuzzer" "${options[@]}" "$corpus" >"$log" 2>&1 || status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n1)
coverage=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n1 || true)
echo "executions: ${executions:-?} (${rate:-?}/s)"
echo "${coverage:-no coverage line}"
# A sanitizer report without a non-zero exit is still a failure.
if [ "$status" -ne 0 ] || grep -qE 'runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)' "$log"; then
  echo "FAILED (exit $status); last lines of $log:"
  tail -n 30 "$log" | sed 's/^/| /'
  for a in "$artifacts"*; do
    [ -e "$a" ] && echo "reproduce: $fuzzer $a"
  done
  exit 1
fi
echo "no crash"
