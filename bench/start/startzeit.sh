#!/usr/bin/env bash
# Times the program's start against an empty Qt main window, and the program's way out, all as
# whole processes in turn: from exec to the first painted frame, the whole run, and from the close
# request (the window closed after its first frame) to the process's end. Options that show no
# notices and a data folder of its own lie in a temporary home, so that the user's own stay
# untouched. With a second build folder (the same bench built from the older code) both are run
# in alternating rounds and shown side by side.
#   bench/start/startzeit.sh [BUILD_DIR] [RUNS] [BASE_BUILD_DIR]
# The print system: CUPS_SERVER as set; bench/start/startzeit-cups.sh runs it with a private
# CUPS daemon and without any. Under a virtual X display:
#   xvfb-run -a env QT_QPA_PLATFORM=xcb bench/start/startzeit.sh
# On a shared machine pin it, e.g. taskset -c 2,3 bench/start/startzeit.sh.
set -euo pipefail
hier=$(dirname "$0")
. "$hier/../zeitlauf.sh"
build=${1:-build}
runs=${2:-20}
base=${3:-}
builds=("$build")
[ -n "$base" ] && builds+=("$base")
zeitlauf_home
leer=$build/bench/start/opv_start_leer
"$build/src/app/opv_start_programm" --vorbereiten
# One run each first: the data folder is made and the files are in the cache.
for b in "${builds[@]}"; do
    "$b/src/app/opv_start_programm" >/dev/null 2>&1
    "$b/src/app/opv_start_programm" --schliessen >/dev/null 2>&1
done
"$leer" >/dev/null 2>&1

d=$zeitlauf_dir
for r in $(seq "$runs"); do
    # Alternating order, so that neither build always follows the other.
    order=("${!builds[@]}")
    [ $((r % 2)) -eq 0 ] && [ ${#builds[@]} -eq 2 ] && order=(1 0)
    for i in "${order[@]}"; do
        p=${builds[$i]}/src/app/opv_start_programm
        zeitlauf_run "$d/s" "$p"
        zeitlauf_ms "$d/s" exec frame >>"$d/frame$i"
        zeitlauf_ms "$d/s" exec ende >>"$d/ganz$i"
        zeitlauf_run "$d/x" "$p" --schliessen
        zeitlauf_ms "$d/x" schliessen ende >>"$d/exit$i"
    done
    zeitlauf_run "$d/l" "$leer"
    zeitlauf_ms "$d/l" exec frame >>"$d/lframe"
    zeitlauf_ms "$d/l" exec ende >>"$d/lganz"
    for i in "${!builds[@]}"; do
        awk -v a="$(tail -n1 "$d/frame$i")" -v b="$(tail -n1 "$d/lframe")" \
            'BEGIN {print a / b}' >>"$d/ratio$i"
    done
done
printf 'platform %s, CUPS_SERVER %s, %s runs each, medians in ms\n' "$QT_QPA_PLATFORM" \
    "${CUPS_SERVER:-(default)}" "$runs"
printf '%-34s' ""
for b in "${builds[@]}"; do printf '%20s' "$(basename "$(dirname "$(realpath "$b")")")/$(basename "$b")"; done
echo
zeile() {
    printf '%-34s' "$1"
    for i in "${!builds[@]}"; do printf '%20s' "$(median <"$d/$2$i")"; done
    echo
}
zeile "exec to first frame" frame
zeile "whole run (first frame, then quit)" ganz
zeile "close request to process end" exit
zeile "first frame / empty window's" ratio
printf '%-34s%20s\n' "empty window: exec to first frame" "$(median <"$d/lframe")"
printf '%-34s%20s\n' "empty window: whole run" "$(median <"$d/lganz")"
