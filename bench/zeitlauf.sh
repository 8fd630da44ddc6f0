# Shared parts of the whole-process benches. Sourced.
#   zeitlauf_home                  a temporary home (removed on exit) with the XDG folders in it
#   zeitlauf_run NAME OUT CMD...   runs CMD, writes its moments to OUT with "exec" and "ende"
#                                  added (microseconds since the epoch)
#   zeitlauf_ms OUT FROM TO        milliseconds between two moments of a run
#   median                         the median of the numbers on standard input
zeitlauf_home() {
    zeitlauf_dir=$(mktemp -d)
    trap 'privatecups_stop 2>/dev/null || true; rm -rf "$zeitlauf_dir"' EXIT
    export HOME=$zeitlauf_dir/home XDG_CONFIG_HOME=$zeitlauf_dir/config \
        XDG_DATA_HOME=$zeitlauf_dir/data XDG_CACHE_HOME=$zeitlauf_dir/cache \
        XDG_RUNTIME_DIR=$zeitlauf_dir/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
}

zeitlauf_run() {
    local out=$1
    shift
    local start end
    start=$(date +%s%N)
    "$@" >"$out.raw" 2>"$out.err" || true
    end=$(date +%s%N)
    {
        echo "exec $((start / 1000))"
        cat "$out.raw"
        echo "ende $((end / 1000))"
    } >"$out"
}

zeitlauf_ms() {
    awk -v a="$2" -v b="$3" '$1 == a {x = $2} $1 == b {y = $2} END {
        if (x == "" || y == "") print "nan"; else printf "%.1f\n", (y - x) / 1000 }' "$1"
}

median() {
    grep -v nan | sort -n | awk '{v[NR] = $1} END {
        if (NR == 0) print "nan"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
