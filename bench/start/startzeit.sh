#!/usr/bin/env bash
# Times the program's start against an empty Qt main window, both as whole processes, in turn:
# from exec to the first painted frame and out. Options that show no notices and a data folder
# of its own lie in a temporary home, so the user's own stay untouched.
#   bench/start/startzeit.sh [BUILD_DIR] [RUNS]
# Under a virtual X display: xvfb-run -a env QT_QPA_PLATFORM=xcb bench/start/startzeit.sh
set -euo pipefail
build=${1:-build}
runs=${2:-20}
programm=$build/src/app/opv_start_programm
leer=$build/bench/start/opv_start_leer
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home/home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
    XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$programm" --vorbereiten
# One run each first: the data folder is made and the files are in the cache.
"$programm" >/dev/null 2>&1
"$leer" >/dev/null 2>&1

millis() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

: >"$home/a"
: >"$home/b"
: >"$home/r"
for _ in $(seq "$runs"); do
    a=$(millis "$programm")
    b=$(millis "$leer")
    echo "$a" >>"$home/a"
    echo "$b" >>"$home/b"
    awk -v a="$a" -v b="$b" 'BEGIN {print a / b}' >>"$home/r"
done
printf 'platform %s, %s runs each, medians\n' "$QT_QPA_PLATFORM" "$runs"
printf 'program:      %7.1f ms\n' "$(median <"$home/a" | awk '{print $1 / 1000}')"
printf 'empty window: %7.1f ms\n' "$(median <"$home/b" | awk '{print $1 / 1000}')"
printf 'ratio:        %7.2f (median of the pairs)\n' "$(median <"$home/r")"
