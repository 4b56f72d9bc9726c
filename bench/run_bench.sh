#!/usr/bin/env bash
# Measures the compiler on generated schemas of 1,000, 10,000 and 100,000 tables
# against the I/O floor: the time plain tools take to read the same input bytes
# and write the same output bytes, measured in the same run, interleaved with the
# compiler's runs so that both see the same machine.
#
# usage: bench/run_bench.sh [path/to/tablewright]
#
# The compiler defaults to build/bin/tablewright of this source tree. Settings
# through the environment:
#   BENCH_SIZES  table counts to measure          (default "1000 10000 100000")
#   BENCH_RUNS   runs per measurement; medians    (default 5)
#   BENCH_DIR    work folder, kept afterwards     (default: a temporary folder)
#
# Needs python3 and GNU time (/usr/bin/time, Debian package "time"). When flatc
# is installed, the equivalent FlatBuffers schema is compiled too.
set -euo pipefail

script_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
compiler="$(realpath "${1:-$script_dir/../build/bin/tablewright}")"
sizes="${BENCH_SIZES:-1000 10000 100000}"
runs="${BENCH_RUNS:-5}"

if [[ ! -x "$compiler" ]]; then
    echo "no compiler at $compiler; build first or pass its path" >&2
    exit 1
fi
if [[ ! -x /usr/bin/time ]]; then
    echo "GNU time is missing: apt-get install time" >&2
    exit 1
fi
flatc="$(command -v flatc || true)"

if [[ -n "${BENCH_DIR:-}" ]]; then
    work="$BENCH_DIR"
    mkdir -p "$work"
else
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
fi

# Microseconds since the epoch.
now_us() {
    local t="$EPOCHREALTIME"
    echo $((10#${t%.*} * 1000000 + 10#${t#*.}))
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Runs the compiler once on a fresh output folder; prints "wall_ms user_ms peak_kb".
run_compiler() {
    local dir="$1"
    rm -f "$dir/out.cpp" "$dir/out.h"
    local t0 t1
    t0=$(now_us)
    (cd "$dir" && /usr/bin/time -f "%U %M" -o time.txt "$compiler" main.sch out.cpp out.h \
        > /dev/null 2> compiler.err) || { cat "$dir/compiler.err" >&2; exit 1; }
    t1=$(now_us)
    read -r user_s peak_kb < "$dir/time.txt"
    echo "$(( (t1 - t0) / 1000 )).$(( (t1 - t0) % 1000 / 100 )) $(awk -v u="$user_s" 'BEGIN { print u * 1000 }') $peak_kb"
}

# Reads the inputs and writes as many bytes as the outputs with plain tools;
# prints the wall time in milliseconds.
run_floor() {
    local dir="$1" out_bytes="$2"
    rm -f "$dir/floor.bin"
    local t0 t1
    t0=$(now_us)
    cat "$dir"/*.sch > /dev/null
    head -c "$out_bytes" /dev/zero > "$dir/floor.bin"
    t1=$(now_us)
    rm -f "$dir/floor.bin"
    echo "$(( (t1 - t0) / 1000 )).$(( (t1 - t0) % 1000 / 100 ))"
}

run_flatc() {
    local dir="$1"
    rm -rf "$dir/fbs_out"
    local t0 t1
    t0=$(now_us)
    "$flatc" --cpp -o "$dir/fbs_out" "$dir/equivalent.fbs"
    t1=$(now_us)
    echo "$(( (t1 - t0) / 1000 )).$(( (t1 - t0) % 1000 / 100 ))"
}

echo "compiler: $compiler"
echo "machine:  $(nproc) cores, $(uname -m); runs per figure: $runs (medians)"
echo
printf "%8s %10s %10s %9s %9s %9s %9s %7s %9s\n" \
    tables in_bytes out_bytes wall_ms user_ms floor_ms ratio peak_MB mem/out
declare -A wall_by_size
flatc_lines=()
for n in $sizes; do
    dir="$work/schema_$n"
    python3 "$script_dir/generate_schema.py" "$n" "$dir" ${flatc:+--flatbuffers}
    in_bytes=$(cat "$dir"/*.sch | wc -c)
    run_compiler "$dir" > /dev/null # warms the file cache and learns the output size
    out_bytes=$(( $(wc -c < "$dir/out.cpp") + $(wc -c < "$dir/out.h") ))

    walls=() users=() peaks=() floors=()
    for ((i = 0; i < runs; ++i)); do
        floors+=("$(run_floor "$dir" "$out_bytes")")
        read -r wall user peak <<< "$(run_compiler "$dir")"
        walls+=("$wall") users+=("$user") peaks+=("$peak")
    done
    wall=$(printf "%s\n" "${walls[@]}" | median)
    user=$(printf "%s\n" "${users[@]}" | median)
    peak=$(printf "%s\n" "${peaks[@]}" | median)
    floor=$(printf "%s\n" "${floors[@]}" | median)
    wall_by_size[$n]="$wall"
    awk -v n="$n" -v ib="$in_bytes" -v ob="$out_bytes" -v w="$wall" -v u="$user" -v f="$floor" \
        -v p="$peak" 'BEGIN { printf "%8d %10d %10d %9.1f %9.0f %9.1f %9.2f %7.1f %9.3f\n",
            n, ib, ob, w, u, f, w / f, p / 1024, p * 1024 / ob }'

    if [[ -n "$flatc" ]]; then
        flatcs=()
        for ((i = 0; i < runs; ++i)); do
            flatcs+=("$(run_flatc "$dir")")
        done
        fwall=$(printf "%s\n" "${flatcs[@]}" | median)
        flatc_lines+=("$(awk -v n="$n" -v f="$fwall" -v w="$wall" \
            'BEGIN { printf "%8d tables: flatc %9.1f ms, tablewright %9.1f ms, flatc/tablewright %6.1fx", n, f, w, f / w }')")
    fi
done

echo
echo "ratio   = compiler wall time / I/O floor (cat of the inputs to /dev/null, then"
echo "          head -c <output bytes> /dev/zero to a file)"
echo "mem/out = peak resident memory / output bytes"
if [[ -n "${wall_by_size[10000]:-}" && -n "${wall_by_size[100000]:-}" ]]; then
    awk -v a="${wall_by_size[10000]}" -v b="${wall_by_size[100000]}" \
        'BEGIN { printf "growth from 10,000 to 100,000 tables: %.2fx the time\n", b / a }'
fi
if [[ -n "$flatc" ]]; then
    echo
    echo "equivalent FlatBuffers schema ($("$flatc" --version)):"
    printf "%s\n" "${flatc_lines[@]}"
else
    echo "flatc not installed; no FlatBuffers comparison"
fi
