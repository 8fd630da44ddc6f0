#!/usr/bin/env bash
# startzeit.sh twice: with a private CUPS daemon that offers a PDF queue, and with no daemon to
# reach (CUPS_SERVER names a socket nobody listens on). Arguments as startzeit.sh's.
set -euo pipefail
hier=$(dirname "$0")
. "$hier/../privatecups.sh"
cups=$(mktemp -d)
trap 'privatecups_stop; rm -rf "$cups"' EXIT
privatecups_start "$cups"
privatecups_add_pdf_queue PDF
echo "== with a CUPS daemon (queue PDF) =="
"$hier/startzeit.sh" "$@"
privatecups_stop
echo "== without a CUPS daemon =="
CUPS_SERVER=$cups/keiner.sock "$hier/startzeit.sh" "$@"
