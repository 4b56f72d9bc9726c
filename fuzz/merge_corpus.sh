#!/usr/bin/env bash
# Takes what fuzz runs found into the corpus kept in the repository, merged and
# minimised: only inputs that add coverage stay. Usage:
#   fuzz/merge_corpus.sh <harness> <folder with new inputs>...
# (harness: schema_fuzzer or program_fuzzer; build-fuzz/corpus-<harness> is where
# fuzz/run_fuzz.sh leaves its finds).
set -euo pipefail
cd "$(dirname "$0")/.."
harness="$1"
shift
root="$(pwd)"
kept="$root/fuzz/corpus/$harness"
merged="$(mktemp -d)"
trap 'rm -rf "$merged"' EXIT
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p "$kept"
sources=("$kept")
for folder in "$@"; do
  sources+=("$(cd "$folder" && pwd)")
done
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
"$root/build-fuzz/bin/$harness" -merge=1 -max_len=65536 -rss_limit_mb=2048 -timeout=20 \
  "$merged" "${sources[@]}"
rm -f "$kept"/*
cp "$merged"/* "$kept/"
echo "$(ls "$kept" | wc -l) inputs kept in $kept"
