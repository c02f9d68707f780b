#!/usr/bin/env bash
# Installs what is missing, builds and starts Ordanix on the embedded SQLite
# database. The first run writes the configuration file beside the program
# (build/Ordanix_Config.INI); the database file is created on first start.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ordanix_app ordanix_admin

ini=build/Ordanix_Config.INI
if [ ! -f "$ini" ]; then
  # It may come to hold the PostgreSQL password: readable by its owner only,
  # as the installed program writes its own.
  ( umask 077; : >"$ini" )
  printf '[Servidor_SQL_Server]\r\nProvedor=SQLite\r\nSERVIDOR_SQL=\r\nNome_Banco=ordanix.db\r\n[Usuario_SQL]\r\nUsuario=\r\nSenha=\r\n' >"$ini"
  echo "Configuração criada em $ini (banco SQLite build/ordanix.db)."
fi

# Without a display, start a virtual one so the window can be shown.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a build/Ordanix
fi
exec build/Ordanix
