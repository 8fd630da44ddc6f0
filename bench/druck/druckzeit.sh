#!/usr/bin/env bash
# Times a new user's whole job as one process, step by step: start to the first frame, the wall
# calendar template opened, the print dialog shown, the pages handed to the print system, the
# way out, and the PDF on disk, from a private CUPS daemon's PDF queue (the default queue). The
# home is a temporary one. With a second build folder (the same bench built from the older code)
# both run in alternating rounds and are shown side by side.
#   bench/druck/druckzeit.sh [BUILD_DIR] [RUNS] [BASE_BUILD_DIR]
# On a shared machine pin it, e.g. taskset -c 2,3 bench/druck/druckzeit.sh.
set -euo pipefail
hier=$(dirname "$0")
. "$hier/../zeitlauf.sh"
. "$hier/../privatecups.sh"
build=${1:-build}
runs=${2:-10}
base=${3:-}
builds=("$build")
[ -n "$base" ] && builds+=("$base")
zeitlauf_home
d=$zeitlauf_dir
# The daemon's filters run as an unprivileged user: its folder lies outside the private home.
cups=$(mktemp -d)
trap 'privatecups_stop; rm -rf "$zeitlauf_dir" "$cups"' EXIT
privatecups_start "$cups"
privatecups_add_pdf_queue PDF 2>/dev/null
pdf=$cups/PDF.pdf
"$build/src/app/opv_druck_vorlage" --vorbereiten

# The job is done when the queue's file is whole: it ends with the end-of-job command the queue
# wraps the PDF in (or the PDF's own end-of-file mark), which is written last.
warte_auf_pdf() {
    for _ in $(seq 2000); do
        if [ -s "$pdf" ] && tail -c 64 "$pdf" | grep -aq -e '@PJL EOJ' -e '%%EOF'; then
            return 0
        fi
        sleep 0.005
    done
    echo "druckzeit: no whole PDF from the queue" >&2
    return 1
}

lauf() {
    local b=$1 out=$2
    rm -f "$pdf"
    zeitlauf_run "$out" "$b/src/app/opv_druck_vorlage"
    warte_auf_pdf
    grep -a "unexpected dialog" "$out.err" >&2 || true
    local seiten
    seiten=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
    echo "pdf $(($(stat -c %.6Y "$pdf" | tr -d .)))" >>"$out"
    echo "seiten ${seiten:-0}" >"$out.seiten"
}

# One run each first: the data folder is made and the files are in the cache.
for b in "${builds[@]}"; do lauf "$b" "$d/warm"; done

schritte=(
    "start to first frame:exec:frame"
    "template opened:frame:vorlage"
    "print dialog shown:vorlage:dialog"
    "pages printed:dialog:seiten"
    "close request to process end:schliessen:ende"
    "whole process:exec:ende"
    "exec to PDF on disk:exec:pdf"
)
for r in $(seq "$runs"); do
    order=("${!builds[@]}")
    [ $((r % 2)) -eq 0 ] && [ ${#builds[@]} -eq 2 ] && order=(1 0)
    for i in "${order[@]}"; do
        lauf "${builds[$i]}" "$d/j"
        for k in "${!schritte[@]}"; do
            IFS=: read -r _ von bis <<<"${schritte[$k]}"
            zeitlauf_ms "$d/j" "$von" "$bis" >>"$d/s$i.$k"
        done
        # The job is done when the process has ended and the PDF is on disk.
        awk '$1 == "exec" {a = $2} $1 == "ende" {e = $2} $1 == "pdf" {p = $2}
            END {printf "%.1f\n", ((e > p ? e : p) - a) / 1000}' "$d/j" >>"$d/total$i"
        awk '{print $2}' "$d/j.seiten" >>"$d/seiten$i"
    done
done
printf 'platform %s, private CUPS daemon, queue PDF, %s runs each, medians in ms\n' \
    "$QT_QPA_PLATFORM" "$runs"
printf '%-34s' ""
for b in "${builds[@]}"; do printf '%20s' "$(basename "$(dirname "$(realpath "$b")")")/$(basename "$b")"; done
echo
for k in "${!schritte[@]}"; do
    printf '%-34s' "${schritte[$k]%%:*}"
    for i in "${!builds[@]}"; do printf '%20s' "$(median <"$d/s$i.$k")"; done
    echo
done
printf '%-34s' "job done (process ended, PDF on disk)"
for i in "${!builds[@]}"; do printf '%20s' "$(median <"$d/total$i")"; done
echo
printf '%-34s' "pages in the PDF"
for i in "${!builds[@]}"; do printf '%20s' "$(sort -u "$d/seiten$i" | tr '\n' ' ')"; done
echo
