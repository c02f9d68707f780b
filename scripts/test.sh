#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL server and
# runs every test on both database engines.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh
# Includes follow the floors of docs/architecture.md; a forbidden one fails the run.
python3 scripts/verifica-includes.py
# Only src/stock/ (and the migrations) writes the stock balances and movements.
python3 scripts/verifica-estoque.py
# Edits and deletes of documents go through the shared row writer, which refuses a document that is gone.
python3 scripts/verifica-gravacao.py
# Compiler cache hits also for another checkout of the same sources (CI clones anew).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# ORDANIX_BUILD_DIR lets several checkouts or builds share a machine.
build=${ORDANIX_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

# The tests' databases and files need no durability: in memory a sync costs
# nothing, where on a busy disk each of them waited up to a second (most of
# many tests' time). The throwaway server's files go there too.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
eval "$(bash scripts/pg-test-server.sh start)"
trap 'bash scripts/pg-test-server.sh stop "$ORDANIX_PG_DIR"' EXIT

export QT_QPA_PLATFORM=offscreen
# A build that registers no test is a failure, not a silent pass.
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" "$@"
