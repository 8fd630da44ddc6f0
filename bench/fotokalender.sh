#!/usr/bin/env bash
# The saved photo calendars opened and their first month shown, against plain decodes of their
# photos, on one core: the calendar of the shipped 3000 x 2000 photos and the one of twelve
# 4000 x 3000 camera photos. Given a second build folder (a build of the code before a change),
# both builds run in turn, round by round, and the medians stand side by side.
#   bench/fotokalender.sh [BUILD_DIR] [BASELINE_BUILD_DIR] [ROUNDS] [CPU]
set -euo pipefail
build=${1:-build}
vorher=${2:-}
runden=${3:-5}
cpu=${4:-0}
filter='PicturePlainDecodeMaster|PhotoCalendarOpenFirstMonth|PicturePlainDecodeCamera|CameraCalendarOpenFirstMonth'
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# One run of a build: "name wall_ms cpu_ms" per benchmark, appended to its file; the CPU time is
# the process's, every thread's.
lauf() {
    taskset -c "$cpu" "$1/bench/opv_bench" --benchmark_filter="$filter" --benchmark_format=json \
        2>/dev/null | python3 -c '
import json, sys
faktor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
for lauf in json.load(sys.stdin)["benchmarks"]:
    f = faktor[lauf["time_unit"]]
    print(lauf["name"].split("/")[0], "%.3f %.3f" % (lauf["real_time"] * f, lauf["cpu_time"] * f))
' >>"$2"
}

median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Column 2 is the wall time, column 3 the CPU time.
wert() { if [ -f "$1" ]; then awk -v n="$2" -v s="$3" '$1 == n {print $s}' "$1" | median; else echo -; fi; }

# The median of the per-round ratios of two benchmarks of one file (rounds: the runs in order).
quote() {
    if [ ! -f "$1" ]; then echo -; return; fi
    awk -v a="$2" -v b="$3" -v s="$4" '
        $1 == a {za[++na] = $s}
        $1 == b {zb[++nb] = $s}
        END {for (i = 1; i <= na && i <= nb; ++i) printf "%.3f\n", za[i] / zb[i]}' "$1" | median
}

for _ in $(seq "$runden"); do
    lauf "$build" "$arbeit/nachher"
    if [ -n "$vorher" ]; then lauf "$vorher" "$arbeit/vorher"; fi
done

printf 'one core (CPU %s), %s rounds, medians; ms, ratios of the same round\n' "$cpu" "$runden"
printf '%-62s %9s %9s %9s %9s\n' "" "wall" "" "cpu" ""
printf '%-62s %9s %9s %9s %9s\n' "" "before" "after" "before" "after"
zeile() {
    printf '%-62s %9s %9s %9s %9s\n' "$1" "$(wert "$arbeit/vorher" "$1" 2)" \
        "$(wert "$arbeit/nachher" "$1" 2)" "$(wert "$arbeit/vorher" "$1" 3)" \
        "$(wert "$arbeit/nachher" "$1" 3)"
}
verhaeltnis() {
    printf '%-62s %9s %9s %9s %9s\n' "  $1 / $2" "$(quote "$arbeit/vorher" "$1" "$2" 2)" \
        "$(quote "$arbeit/nachher" "$1" "$2" 2)" "$(quote "$arbeit/vorher" "$1" "$2" 3)" \
        "$(quote "$arbeit/nachher" "$1" "$2" 3)"
}
zeile PicturePlainDecodeMaster
zeile PhotoCalendarOpenFirstMonth
verhaeltnis PhotoCalendarOpenFirstMonth PicturePlainDecodeMaster
zeile PicturePlainDecodeCameraShown
zeile PicturePlainDecodeCameraTwelve
zeile CameraCalendarOpenFirstMonth
verhaeltnis CameraCalendarOpenFirstMonth PicturePlainDecodeCameraShown
verhaeltnis CameraCalendarOpenFirstMonth PicturePlainDecodeCameraTwelve
