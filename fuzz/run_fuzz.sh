#!/usr/bin/env bash
# A bounded fuzz run: builds the harness, seeds it with the golden schemas and
# fuzzes for the given number of seconds (default 120). Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-120}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
# Absolute paths: the harness works in a folder of its own.
root="$(pwd)"
corpus="$root/build-fuzz/corpus"
mkdir -p "$corpus"
for schema in tests/golden/*/schema.sch examples/schema/*.sch; do
  cp "$schema" "$corpus/$(echo "$schema" | tr '/' '_')"
done
mkdir -p "$root/build-fuzz/findings"
"$root/build-fuzz/bin/schema_fuzzer" "$corpus" -dict="$root/fuzz/schema.dict" -max_total_time="$seconds" \
  -max_len=65536 -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$root/build-fuzz/findings/" \
  -print_final_stats=1
