#!/bin/sh
# Writes the certificates of the tests' own HTTPS server into tests/fixtures/tls: a CA the tests
# trust through the client's seam, a server certificate for 127.0.0.1 signed by it, one that
# expired long ago, and a self-signed one nobody trusts. Run again only to replace them.
set -e
out="$(cd "$(dirname "$0")/.." && pwd)/tests/fixtures/tls"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cd "$work"
mkdir db && touch db/index.txt && echo 1000 > db/serial
cat > ca.cnf <<CNF
[ ca ]
default_ca = test
[ test ]
dir = $work/db
database = \$dir/index.txt
serial = \$dir/serial
new_certs_dir = \$dir
default_md = sha256
policy = any
copy_extensions = copy
unique_subject = no
[ any ]
commonName = supplied
[ server ]
basicConstraints = CA:FALSE
subjectAltName = IP:127.0.0.1,DNS:localhost
extendedKeyUsage = serverAuth
CNF
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca-key.pem -out ca.pem -days 36500 \
    -subj "/CN=OPV Test CA" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign"
openssl req -newkey rsa:2048 -nodes -keyout server-key.pem -out server.csr -subj "/CN=127.0.0.1"
openssl ca -batch -config ca.cnf -cert ca.pem -keyfile ca-key.pem -in server.csr \
    -out server.pem -extensions server -startdate 20240101000000Z -enddate 21240101000000Z -notext
openssl ca -batch -config ca.cnf -cert ca.pem -keyfile ca-key.pem -in server.csr \
    -out expired.pem -extensions server -startdate 20200101000000Z -enddate 20210101000000Z -notext
openssl req -x509 -newkey rsa:2048 -nodes -keyout untrusted-key.pem -out untrusted.pem \
    -days 36500 -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1"
cp ca.pem server.pem server-key.pem expired.pem untrusted.pem untrusted-key.pem "$out/"
