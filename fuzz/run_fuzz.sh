#!/usr/bin/env bash
# A bounded fuzz run: builds the harnesses, seeds the chosen one (default
# schema_fuzzer; or program_fuzzer) with the corpus kept in fuzz/corpus/<harness>
# and the golden and example schemas, and fuzzes for the given number of seconds
# (default 120). Fails on any finding. The kept corpus is not changed; what the
# run found stays in build-fuzz/corpus-<harness> (fuzz/merge_corpus.sh takes it in).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-120}"
harness="${2:-schema_fuzzer}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
# Absolute paths: the harnesses work in a folder of their own.
root="$(pwd)"
corpus="$root/build-fuzz/corpus-$harness"
mkdir -p "$corpus" "$root/build-fuzz/findings"
cp "$root/fuzz/corpus/$harness/"* "$corpus/" 2>/dev/null || true
for schema in tests/golden/*/schema.sch examples/schema/*.sch; do
  cp "$schema" "$corpus/$(echo "$schema" | tr '/' '_')"
done
# The harnesses write a few small files per input: memory is the fastest place.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
"$root/build-fuzz/bin/$harness" "$corpus" -dict="$root/fuzz/schema.dict" -max_total_time="$seconds" \
  -max_len=65536 -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$root/build-fuzz/findings/" \
  -print_final_stats=1
