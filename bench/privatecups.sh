# A CUPS daemon of its own for the benches, in a folder of the caller's, on a local socket: the
# program finds it through CUPS_SERVER, and the user's own printers stay untouched. Sourced.
#   privatecups_start <folder>            starts the daemon; exports CUPS_SERVER
#   privatecups_add_pdf_queue <name>      a queue that writes the printed PDF to <folder>/<name>.pdf
#   privatecups_stop                      ends the daemon
privatecups_start() {
    _pc_root=$1
    mkdir -p "$_pc_root"/{spool,cache,state,log,ppd}
    chmod 755 "$_pc_root"
    chmod 777 "$_pc_root/spool"
    cat >"$_pc_root/cupsd.conf" <<CONF
Listen $_pc_root/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$_pc_root/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $_pc_root
RequestRoot $_pc_root/spool
TempDir $_pc_root/spool
CacheDir $_pc_root/cache
StateDir $_pc_root/state
AccessLog $_pc_root/log/access_log
ErrorLog $_pc_root/log/error_log
PageLog $_pc_root/log/page_log
CONF
    /usr/sbin/cupsd -f -c "$_pc_root/cupsd.conf" -s "$_pc_root/cups-files.conf" \
        >"$_pc_root/log/cupsd.out" 2>&1 &
    _pc_pid=$!
    export CUPS_SERVER=$_pc_root/cups.sock
    for _ in $(seq 100); do
        if LC_ALL=C lpstat -h "$CUPS_SERVER" -r 2>/dev/null | grep -q "is running"; then
            return 0
        fi
        sleep 0.1
    done
    echo "privatecups: cupsd does not answer" >&2
    return 1
}

# The generic PDF driver offers its papers upright only; the queue's PPD adds A4 turned, as PDF
# printers that write landscape sheets have it.
privatecups_add_pdf_queue() {
    local queue=$1 ppd=$_pc_root/ppd/$1.ppd
    awk '{print}
        /^\*PageSize A4\/A4:/ {print "*PageSize A4Rotated/A4 Rotated: \"@PJL SET PAPER=A4<0A>\""}
        /^\*PageRegion A4\/A4:/ {print "*PageRegion A4Rotated/A4 Rotated: \"@PJL SET PAPER=A4<0A>\""}
        /^\*ImageableArea A4\/A4:/ {print "*ImageableArea A4Rotated/A4 Rotated: \"18 36 824 559\""}
        /^\*PaperDimension A4\/A4:/ {print "*PaperDimension A4Rotated/A4 Rotated: \"842 595\""}' \
        /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd >"$ppd"
    lpadmin -h "$CUPS_SERVER" -p "$queue" -E -v "file://$_pc_root/$queue.pdf" -P "$ppd"
    lpadmin -h "$CUPS_SERVER" -d "$queue"
}

privatecups_stop() {
    if [ -n "${_pc_pid:-}" ]; then
        kill "$_pc_pid" 2>/dev/null || true
        wait "$_pc_pid" 2>/dev/null || true
        _pc_pid=
    fi
}
