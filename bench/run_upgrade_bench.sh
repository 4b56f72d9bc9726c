#!/usr/bin/env bash
# Measures tablewright-upgrade on generated snapshots of 1,000, 10,000 and 100,000
# tables: the plan and the script between a release and the next one, and the
# drift of a snapshot against itself (what a CI check of a matching database
# does). Prints figures; it is no test and sets no limit.
#
# usage: bench/run_upgrade_bench.sh [path/to/tablewright-upgrade]
#
# The tool defaults to build/bin/tablewright-upgrade of this source tree. Settings
# through the environment:
#   BENCH_SIZES  table counts to measure          (default "1000 10000 100000")
#   BENCH_RUNS   runs per measurement; medians    (default 3)
#   BENCH_DIR    work folder, kept afterwards     (default: a temporary folder)
#
# Needs python3 and GNU time (/usr/bin/time, Debian package "time").
set -euo pipefail

script_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tool="$(realpath "${1:-$script_dir/../build/bin/tablewright-upgrade}")"
sizes="${BENCH_SIZES:-1000 10000 100000}"
runs="${BENCH_RUNS:-3}"

if [[ ! -x "$tool" ]]; then
    echo "no tablewright-upgrade at $tool; build first or pass its path" >&2
    exit 1
fi
if [[ ! -x /usr/bin/time ]]; then
    echo "GNU time is missing: apt-get install time" >&2
    exit 1
fi

if [[ -n "${BENCH_DIR:-}" ]]; then
    work="$BENCH_DIR"
    mkdir -p "$work"
else
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
fi

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Runs the tool once; prints "wall_ms user_ms peak_kb". Exit status 0 (written,
# matching) is expected; anything else stops the benchmark.
run_tool() {
    local dir="$1"
    shift
    (cd "$dir" && /usr/bin/time -f "%e %U %M" -o time.txt "$tool" "$@" > /dev/null 2> tool.err) ||
        { cat "$dir/tool.err" >&2; exit 1; }
    read -r wall_s user_s peak_kb < "$dir/time.txt"
    awk -v w="$wall_s" -v u="$user_s" -v p="$peak_kb" 'BEGIN { printf "%.0f %.0f %d\n", w * 1000, u * 1000, p }'
}

# Medians of BENCH_RUNS runs: "wall_ms user_ms peak_kb".
measure() {
    local walls=() users=() peaks=()
    for ((i = 0; i < runs; ++i)); do
        read -r wall user peak <<< "$(run_tool "$@")"
        walls+=("$wall") users+=("$user") peaks+=("$peak")
    done
    echo "$(printf "%s\n" "${walls[@]}" | median) $(printf "%s\n" "${users[@]}" | median)" \
        "$(printf "%s\n" "${peaks[@]}" | median)"
}

echo "tool:     $tool"
echo "machine:  $(nproc) cores, $(uname -m); runs per figure: $runs (medians)"
echo "load:     $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 minutes) at the start"
echo
printf "%8s %9s %9s %9s %9s %9s %9s %9s %8s %9s\n" tables snaps_MB plan_ms plan_usr \
    script_ms script_usr drift_ms drift_usr peak_MB mem/snaps
declare -A plan_by_size script_by_size
for n in $sizes; do
    dir="$work/snapshots_$n"
    python3 "$script_dir/generate_snapshot.py" "$n" "$dir"
    snap_bytes=$(( $(wc -c < "$dir/from.snapshot.json") + $(wc -c < "$dir/to.snapshot.json") ))
    cat "$dir"/*.snapshot.json > /dev/null # into the file cache
    read -r plan_ms plan_user plan_peak <<< \
        "$(measure "$dir" from.snapshot.json to.snapshot.json upgrade.plan.txt --plan)"
    read -r script_ms script_user script_peak <<< \
        "$(measure "$dir" from.snapshot.json to.snapshot.json upgrade.sql)"
    read -r drift_ms drift_user drift_peak <<< \
        "$(measure "$dir" --drift from.snapshot.json from.snapshot.json)"
    peak=$(printf "%s\n" "$plan_peak" "$script_peak" "$drift_peak" | sort -n | tail -1)
    plan_by_size[$n]="$plan_ms"
    script_by_size[$n]="$script_ms"
    awk -v n="$n" -v sb="$snap_bytes" -v pm="$plan_ms" -v pu="$plan_user" -v sm="$script_ms" \
        -v su="$script_user" -v dm="$drift_ms" -v du="$drift_user" -v p="$peak" \
        'BEGIN { printf "%8d %9.1f %9d %9d %9d %9d %9d %9d %8.1f %9.2f\n",
            n, sb / 1048576, pm, pu, sm, su, dm, du, p / 1024, p * 1024 / sb }'
done

echo
echo "snaps_MB  = the two snapshots' size (the release and the next one)"
echo "*_ms      = wall time; *_usr = user CPU time (ms)"
echo "mem/snaps = the largest peak resident memory of the three runs / snaps_MB"
if [[ -n "${plan_by_size[10000]:-}" && -n "${plan_by_size[100000]:-}" ]]; then
    awk -v a="${plan_by_size[10000]}" -v b="${plan_by_size[100000]}" \
        -v c="${script_by_size[10000]}" -v d="${script_by_size[100000]}" \
        'BEGIN { printf "growth from 10,000 to 100,000 tables: plan %.2fx, script %.2fx the time\n", b / a, d / c }'
fi
echo "load:     $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 minutes) at the end"
