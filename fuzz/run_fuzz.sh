#!/usr/bin/env bash
# A bounded fuzz run: fuzz/run_fuzz.sh [seconds] [harness]...
# Builds the harnesses, seeds each chosen one (default schema_fuzzer; or
# program_fuzzer) with the corpus kept in fuzz/corpus/<harness> and the golden and
# example schemas, and fuzzes for the given number of seconds (default 120). Two or
# more harnesses fuzz side by side, each on a core of its own, their lines marked
# with the harness's name. Fails on any finding. The kept corpus is not changed;
# what the run found stays in build-<preset>/corpus-<harness> (fuzz/merge_corpus.sh
# takes it in).
#
# FUZZ_PRESET names the configure preset to build with (default fuzz); any preset
# that builds the harnesses will do, such as asan, whose sanitizer build CI reuses.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-120}"
shift || true
harnesses=("$@")
((${#harnesses[@]})) || harnesses=(schema_fuzzer)
preset="${FUZZ_PRESET:-fuzz}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target "${harnesses[@]}"
# Absolute paths: the harnesses work in a folder of their own.
root="$(pwd)"
build="$root/build-$preset"
mkdir -p "$build/findings"
# The harnesses write a few small files per input: memory is the fastest place.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

fuzz() {
  local harness="$1"
  local corpus="$build/corpus-$harness"
  mkdir -p "$corpus"
  cp "$root/fuzz/corpus/$harness/"* "$corpus/" 2>/dev/null || true
  for schema in tests/golden/*/schema.sch examples/schema/*.sch; do
    cp "$schema" "$corpus/$(echo "$schema" | tr '/' '_')"
  done
  "$build/bin/$harness" "$corpus" -dict="$root/fuzz/schema.dict" -max_total_time="$seconds" \
    -max_len=65536 -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$build/findings/" \
    -print_final_stats=1
}

if ((${#harnesses[@]} == 1)); then
  fuzz "${harnesses[0]}"
  exit
fi
pids=()
for harness in "${harnesses[@]}"; do
  (fuzz "$harness" 2>&1 | sed -u "s/^/[$harness] /") &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
exit "$status"
