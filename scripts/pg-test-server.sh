#!/usr/bin/env bash
# Starts a throwaway PostgreSQL server on 127.0.0.1 for the tests and prints
# the ORDANIX_TEST_PG connection text; "stop DIR" stops it and removes it.
#   eval "$(scripts/pg-test-server.sh start)"   ...   scripts/pg-test-server.sh stop "$ORDANIX_PG_DIR"
# "start DIR" starts the server kept in DIR (made there the first time) and
# "parar DIR" stops it and keeps it: the benchmarks' big worlds from one day
# to the next (bench/run --mundos).
set -euo pipefail

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bindir" ] || { echo "PostgreSQL não encontrado (rode scripts/setup-deps.sh)" >&2; exit 1; }

como_dono() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "${1:-}" in
  start)
    if [ -n "${2:-}" ]; then
      mkdir -p "$2"
      dir=$(cd "$2" && pwd)
    else
      dir=$(mktemp -d "${TMPDIR:-/tmp}/ordanix-pg.XXXXXX")
    fi
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
    porta=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
    # A kept server left running by a run that was stopped: started anew on its own port.
    if [ -n "${2:-}" ] && como_dono "$bindir/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
      como_dono "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
    fi
    if [ ! -f "$dir/data/PG_VERSION" ]; then
      rm -rf "$dir/data"
      como_dono "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
        || { cat "$dir/initdb.log" >&2; exit 1; }
      # One user must give its password (the tests of a refused password); all others are trusted.
      { echo "host all ord_senha_teste 127.0.0.1/32 scram-sha-256"; cat "$dir/data/pg_hba.conf"; } >"$dir/hba.tmp"
      como_dono cp "$dir/hba.tmp" "$dir/data/pg_hba.conf"
    fi
    como_dono "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -c port=$porta -c unix_socket_directories=$dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
      start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    echo "export ORDANIX_PG_DIR='$dir'"
    echo "export ORDANIX_TEST_PG='host=127.0.0.1 port=$porta user=postgres'"
    ;;
  stop)
    dir=${2:?pasta do servidor}
    como_dono "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
  parar)
    # A clean stop: the server kept is started again on its files as they are.
    dir=${2:?pasta do servidor}
    como_dono "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    ;;
  *)
    echo "uso: $0 start [PASTA] | stop PASTA | parar PASTA" >&2
    exit 2
    ;;
esac
