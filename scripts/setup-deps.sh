#!/usr/bin/env bash
# Installs the Debian packages Ordanix needs to build, run and test.
# Safe to run again: it only installs what is missing.
set -euo pipefail

PKGS=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6svg6
  qt6-qpa-plugins libgl1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libzip-dev libsodium-dev libpoppler-qt6-dev
  libzint-dev  # barcodes of the reports
  libxlsxwriter-dev  # spreadsheet export of the reports (runtime: libxlsxwriter4)
  postgresql postgresql-client libpq-dev libsqlite3-dev
  libfontconfig-dev  # read ahead of Qt at the start
  qt6-translations-l10n
  xvfb xauth fonts-dejavu-core poppler-utils
  x11-utils  # xwininfo: the package check sees the login window on its display
  zbar-tools  # reads back the barcodes of the report tests
  python3-pyftpdlib  # FTP server of the update tests
  clang libclang-rt-14-dev  # fuzz targets of the readers (libFuzzer, ASan, UBSan)
)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Instalando pacotes: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
