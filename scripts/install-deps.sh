#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need, only when missing.
# With --fuzz: the compiler and runtime of the fuzz targets instead (clang, libFuzzer and the
# sanitizer runtimes), which only make fuzz needs; with --check: clang alone, for make check-units.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins qt6-translations-l10n
    zlib1g-dev libjpeg-dev libzint-dev libzbar-dev libsane-dev libemf2svg-dev libzip-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 fonts-dejavu-core fonts-opensymbol fonts-urw-base35
    xvfb xauth python3
    cups cups-client cups-bsd cups-filters printer-driver-cups-pdf poppler-utils libcups2-dev
    sane-utils libssl3 ca-certificates netpbm imagemagick
)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
CHECK_PACKAGES=(clang)

if [ "${1:-}" = "--fuzz" ]; then
    PACKAGES=("${FUZZ_PACKAGES[@]}")
elif [ "${1:-}" = "--check" ]; then
    PACKAGES=("${CHECK_PACKAGES[@]}")
fi

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
