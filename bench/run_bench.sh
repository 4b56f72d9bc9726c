#!/usr/bin/env bash
# Measures the compiler on generated schemas of 1,000, 10,000 and 100,000 tables
# against the I/O floor: the time plain tools take to read the same input bytes
# and write the same output bytes, measured in the same run, interleaved with the
# compiler's runs so that both see the same machine.
#
# usage: bench/run_bench.sh [path/to/tablewright [path/to/previous/tablewright]]
#
# The compiler defaults to build/bin/tablewright of this source tree. Given a
# previous build too, the script checks that both write the same outputs (on
# BENCH_COMPARE_SIZES tables) and times both on one core, alternately. Settings
# through the environment:
#   BENCH_SIZES          table counts to measure     (default "1000 10000 100000")
#   BENCH_RUNS           runs per measurement; medians (default 5)
#   BENCH_DIR            work folder, kept afterwards (default: a temporary folder)
#   BENCH_COMPARE_SIZES  table counts of the output comparison
#                                                    (default "1000 20000 100000")
#   BENCH_ONE_CORE_SIZES table counts of the one-core timing (default "10000 100000")
#
# Needs python3 and GNU time (/usr/bin/time, Debian package "time"). When flatc
# is installed, the equivalent FlatBuffers schema is compiled too.
set -euo pipefail

script_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
compiler="$(realpath "${1:-$script_dir/../build/bin/tablewright}")"
previous="${2:+$(realpath "$2")}"
sizes="${BENCH_SIZES:-1000 10000 100000}"
runs="${BENCH_RUNS:-5}"

if [[ ! -x "$compiler" ]]; then
    echo "no compiler at $compiler; build first or pass its path" >&2
    exit 1
fi
if [[ -n "$previous" && ! -x "$previous" ]]; then
    echo "no previous compiler at $previous" >&2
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

load() {
    cut -d ' ' -f 1-3 /proc/loadavg
}

# Runs a compiler (by default the one measured) once on a fresh output folder,
# behind an optional launcher (taskset); prints "wall_ms user_ms peak_kb".
run_compiler() {
    local dir="$1" program="${2:-$compiler}" launcher=("${@:3}")
    rm -f "$dir/out.cpp" "$dir/out.h"
    local t0 t1
    t0=$(now_us)
    (cd "$dir" && "${launcher[@]}" /usr/bin/time -f "%U %M" -o time.txt "$program" main.sch \
        out.cpp out.h > /dev/null 2> compiler.err) || { cat "$dir/compiler.err" >&2; exit 1; }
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

# The generated files with the banner's time line masked: it changes every second.
masked() {
    grep -v $'^//\t\ton ' "$1"
}

# Writes the schema of $1 tables into $2 unless it is there already.
make_schema() {
    [[ -f "$2/main.sch" ]] || python3 "$script_dir/generate_schema.py" "$1" "$2" ${flatc:+--flatbuffers}
}

# The outputs of both builds, byte for byte apart from the time.
compare_outputs() {
    local n="$1" dir="$work/schema_$n"
    make_schema "$n" "$dir"
    run_compiler "$dir" "$previous" > /dev/null
    mv "$dir/out.cpp" "$dir/previous.cpp"
    mv "$dir/out.h" "$dir/previous.h"
    run_compiler "$dir" > /dev/null
    for ext in cpp h; do
        if ! cmp -s <(masked "$dir/previous.$ext") <(masked "$dir/out.$ext"); then
            echo "$n tables: out.$ext differs from the previous build's" >&2
            exit 1
        fi
    done
    rm -f "$dir/previous.cpp" "$dir/previous.h"
    echo "$n tables: same outputs as the previous build ($(cat "$dir/out.cpp" "$dir/out.h" | wc -c) bytes)"
}

# Both builds on core 0 only, alternately; the median of this build's time over
# the previous one's, run by run.
compare_one_core() {
    local n="$1" dir="$work/schema_$n"
    make_schema "$n" "$dir"
    local ratios=() walls=() previous_walls=() wall prev_wall user peak
    for ((i = 0; i < runs; ++i)); do
        read -r prev_wall user peak <<< "$(run_compiler "$dir" "$previous" taskset -c 0)"
        read -r wall user peak <<< "$(run_compiler "$dir" "$compiler" taskset -c 0)"
        walls+=("$wall") previous_walls+=("$prev_wall")
        ratios+=("$(awk -v a="$wall" -v b="$prev_wall" 'BEGIN { print a / b }')")
    done
    awk -v n="$n" -v w="$(printf "%s\n" "${walls[@]}" | median)" \
        -v p="$(printf "%s\n" "${previous_walls[@]}" | median)" \
        -v r="$(printf "%s\n" "${ratios[@]}" | median)" \
        'BEGIN { printf "%8d tables on one core: %9.1f ms, previous build %9.1f ms, ratio %5.3f\n", n, w, p, r }'
}

echo "compiler: $compiler"
[[ -z "$previous" ]] || echo "previous: $previous"
echo "machine:  $(nproc) cores, $(uname -m); runs per figure: $runs (medians)"
echo "load:     $(load) at the start"
if [[ -n "$previous" ]]; then
    echo
    for n in ${BENCH_COMPARE_SIZES:-1000 20000 100000}; do
        compare_outputs "$n"
    done
fi
echo
printf "%8s %10s %10s %9s %9s %9s %9s %7s %9s\n" \
    tables in_bytes out_bytes wall_ms user_ms floor_ms ratio peak_MB mem/out
declare -A wall_by_size prev_wall_by_size

# One line of the table: tables in_bytes out_bytes wall user floor ratio peak_kb
# [out_bytes for mem/out when the second and third are left empty].
print_row() {
    awk -v n="$1" -v ib="$2" -v ob="$3" -v w="$4" -v u="$5" -v f="$6" -v r="$7" -v p="$8" \
        -v o="${9:-$3}" 'BEGIN { printf "%8s %10s %10s %9.1f %9.0f %9.1f %9.2f %7.1f %9.3f\n",
            n, ib, ob, w, u, f, r, p / 1024, p * 1024 / o }'
}
flatc_lines=()
for n in $sizes; do
    dir="$work/schema_$n"
    make_schema "$n" "$dir"
    in_bytes=$(cat "$dir"/*.sch | wc -c)
    run_compiler "$dir" > /dev/null # warms the file cache and learns the output size
    out_bytes=$(( $(wc -c < "$dir/out.cpp") + $(wc -c < "$dir/out.h") ))

    # Floor, compiler and (when given) the previous build by turns, so all three see
    # the same machine; a ratio is taken against the floor of the same turn.
    walls=() users=() peaks=() floors=() ratios=()
    prev_walls=() prev_users=() prev_peaks=() prev_ratios=()
    for ((i = 0; i < runs; ++i)); do
        floors+=("$(run_floor "$dir" "$out_bytes")")
        read -r wall user peak <<< "$(run_compiler "$dir")"
        walls+=("$wall") users+=("$user") peaks+=("$peak")
        ratios+=("$(awk -v a="$wall" -v b="${floors[-1]}" 'BEGIN { print a / b }')")
        if [[ -n "$previous" ]]; then
            read -r wall user peak <<< "$(run_compiler "$dir" "$previous")"
            prev_walls+=("$wall") prev_users+=("$user") prev_peaks+=("$peak")
            prev_ratios+=("$(awk -v a="$wall" -v b="${floors[-1]}" 'BEGIN { print a / b }')")
        fi
    done
    floor=$(printf "%s\n" "${floors[@]}" | median)
    wall=$(printf "%s\n" "${walls[@]}" | median)
    wall_by_size[$n]="$wall"
    print_row "$n" "$in_bytes" "$out_bytes" "$wall" "$(printf "%s\n" "${users[@]}" | median)" \
        "$floor" "$(printf "%s\n" "${ratios[@]}" | median)" "$(printf "%s\n" "${peaks[@]}" | median)"
    if [[ -n "$previous" ]]; then
        prev_wall=$(printf "%s\n" "${prev_walls[@]}" | median)
        prev_wall_by_size[$n]="$prev_wall"
        print_row "previous" "" "" "$prev_wall" "$(printf "%s\n" "${prev_users[@]}" | median)" \
            "$floor" "$(printf "%s\n" "${prev_ratios[@]}" | median)" \
            "$(printf "%s\n" "${prev_peaks[@]}" | median)" "$out_bytes"
    fi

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

if [[ -n "$previous" ]]; then
    echo
    for n in ${BENCH_ONE_CORE_SIZES:-10000 100000}; do
        compare_one_core "$n"
    done
fi

echo
echo "load:   $(load) at the end"
echo "ratio   = median over the runs of compiler wall time / I/O floor of the run just"
echo "          before (cat of the inputs to /dev/null, then head -c <output bytes>"
echo "          /dev/zero to a file)"
echo "mem/out = peak resident memory / output bytes"
if [[ -n "${wall_by_size[10000]:-}" && -n "${wall_by_size[100000]:-}" ]]; then
    awk -v a="${wall_by_size[10000]}" -v b="${wall_by_size[100000]}" \
        'BEGIN { printf "growth from 10,000 to 100,000 tables: %.2fx the time\n", b / a }'
    if [[ -n "$previous" ]]; then
        awk -v a="${prev_wall_by_size[10000]}" -v b="${prev_wall_by_size[100000]}" \
            'BEGIN { printf "  (previous build: %.2fx)\n", b / a }'
    fi
fi
if [[ -n "$flatc" ]]; then
    echo
    echo "equivalent FlatBuffers schema ($("$flatc" --version)):"
    printf "%s\n" "${flatc_lines[@]}"
else
    echo "flatc not installed; no FlatBuffers comparison"
fi
