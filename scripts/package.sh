#!/usr/bin/env bash
# Makes the Debian package (installs under /opt/ordanix, with a menu entry)
# and the .tar.gz of the program folder, in <build>/pacotes.
#   bash scripts/package.sh           the users' build: its own folder
#                                     (build-pacote), without the tests and
#                                     the seams they need
#   bash scripts/package.sh PASTA     packages a build folder as it is built
#                                     (a test build: tests and start probe
#                                     included; CI packages as the users do)
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
if [ $# -ge 1 ]; then
  build=$1
else
  bash scripts/setup-deps.sh
  build=build-pacote
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDANIX_TESTS=OFF -DORDANIX_BENCH=OFF >/dev/null
fi
# What the install rule takes, and nothing more.
cmake --build "$build" --target ordanix_app ordanix_admin ordanix_pdf ordanix_rede ordanix_pg ordanix_zip \
  ordanix_planilha ordanix_codigo_barras ordanix_senha ordanix_impressao ordanix_relatorios
rm -rf "$build/pacotes"
cpack --config "$build/CPackConfig.cmake" >/dev/null
ls "$build"/pacotes/*.deb "$build"/pacotes/*.tar.gz
