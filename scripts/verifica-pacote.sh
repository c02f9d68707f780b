#!/usr/bin/env bash
# The package as a workstation gets it (CI, after the tests): made as the
# README tells a user (`bash scripts/package.sh`: its own build folder,
# build-pacote, without the tests), unpacked into a temporary root, and the
# unpacked program started on a virtual display until its login window shows,
# first with no configuration and then with one beside the executable, read-only
# and closed to other users, pointing at a throwaway PostgreSQL server.
set -euo pipefail
cd "$(dirname "$0")/.."

# The tested build: its report tests are run on the installed folder below.
testado=${ORDANIX_BUILD_DIR:-build}
build=build-pacote
bash scripts/package.sh >/dev/null
deb=$(ls "$build"/pacotes/*.deb)
tgz=$(ls "$build"/pacotes/*.tar.gz)

tmp=$(mktemp -d /tmp/ordanix-pacote.XXXXXX)
ORDANIX_PG_DIR=
xvfb=
limpar() {
  [ -n "$ORDANIX_PG_DIR" ] && bash scripts/pg-test-server.sh stop "$ORDANIX_PG_DIR"
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap limpar EXIT
falha() { echo "verifica-pacote: $*" >&2; exit 1; }

raiz=$tmp/raiz
dpkg-deb -x "$deb" "$raiz"
programa=$raiz/opt/ordanix/bin

# What the package holds and declares.
[ -x "$programa/Ordanix" ] || falha "sem /opt/ordanix/bin/Ordanix"
[ -f "$raiz/usr/share/applications/ordanix.desktop" ] || falha "sem a entrada do menu"
[ -f "$raiz/usr/share/icons/hicolor/scalable/apps/ordanix.svg" ] || falha "sem o ícone do menu"
grep -qx 'Exec=/opt/ordanix/bin/Ordanix' "$raiz/usr/share/applications/ordanix.desktop" || falha "Exec da entrada do menu"
# Every declared dependency is a package of this system (the build machine has them all).
dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | while read -r p; do
  dpkg-query -W "$p" >/dev/null 2>&1 || falha "dependência desconhecida: $p"
done
# The .tar.gz holds the same program folder, without the menu entry.
diff <(cd "$raiz/opt/ordanix" && find . -type f | sort) \
     <(tar -tzf "$tgz" | grep -v '/$' | sed 's|^[^/]*/|./|' | sort) >/dev/null || falha "o .tar.gz difere do pacote"
# Nothing names the build folder.
if grep -rlF "$(realpath "$build")" "$raiz"; then falha "arquivos que citam a pasta de build (acima)"; fi

# The users' build has no start probe: the program runs on a display of its
# own until the login window is on it, and is then ended.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/tela" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/tela" ] && break; sleep 0.1; done
[ -s "$tmp/tela" ] || falha "o Xvfb não subiu"
export DISPLAY=":$(cat "$tmp/tela")" QT_QPA_PLATFORM=xcb
partir() {  # HOME
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$1" "$programa/Ordanix" </dev/null >"$tmp/saida.log" 2>&1 &
  local pid=$! i
  for i in $(seq 600); do
    if xwininfo -root -tree | grep -q '"LOGIN -  Ordanix'; then
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      # The window is gone with the program before the next start looks for it.
      while xwininfo -root -tree | grep -q '"LOGIN -  Ordanix'; do sleep 0.1; done
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || { cat "$tmp/saida.log"; falha "o programa terminou antes da janela de login (HOME=$1)"; }
    sleep 0.2
  done
  kill "$pid"
  cat "$tmp/saida.log"
  falha "o programa não chegou à janela de login em 120 s (HOME=$1)"
}
identidade() { stat -c '%i %Y %s' "$@"; }
antes=$(find "$raiz" | sort)

# No configuration anywhere: written in the user's folders, found again.
casa=$tmp/casa
mkdir "$casa"
partir "$casa"
ini=$casa/.config/ordanix/Ordanix_Config.INI
banco=$casa/.local/share/ordanix/ordanix.db
[ -f "$ini" ] || falha "sem $ini"
[ -f "$banco" ] || falha "sem $banco"
primeira=$(identidade "$ini"; stat -c %i "$banco")
partir "$casa"
[ "$(identidade "$ini"; stat -c %i "$banco")" = "$primeira" ] || falha "a segunda partida refez a configuração ou o banco"
[ "$(find "$raiz" | sort)" = "$antes" ] || falha "o programa gravou na pasta instalada"

# A read-only configuration beside the executable (the administrator's, for
# every user): the shared PostgreSQL database, and nothing in the user's folders.
eval "$(bash scripts/pg-test-server.sh start)"
porta=$(sed -n 's/.*port=\([0-9]*\).*/\1/p' <<<"$ORDANIX_TEST_PG")
psql "$ORDANIX_TEST_PG dbname=postgres" -qc 'CREATE DATABASE ordanix_pacote' >/dev/null
printf '[Servidor_SQL_Server]\r\nProvedor=PostgreSQL\r\nSERVIDOR_SQL=127.0.0.1:%s\r\nNome_Banco=ordanix_pacote\r\n[Usuario_SQL]\r\nUsuario=postgres\r\nSenha=\r\n' \
  "$porta" >"$programa/Ordanix_Config.INI"
chmod 0440 "$programa/Ordanix_Config.INI"
casa2=$tmp/casa2
mkdir "$casa2"
partir "$casa2"
tabelas=$(psql "$ORDANIX_TEST_PG dbname=ordanix_pacote" -Atc "SELECT count(*) FROM information_schema.tables WHERE table_schema = 'public'")
[ "$tabelas" -gt 0 ] || falha "o esquema não foi criado no PostgreSQL"
partir "$casa2"
[ ! -e "$casa2/.config/ordanix" ] && [ ! -e "$casa2/.local/share/ordanix" ] \
  || falha "com a configuração da pasta do programa, nada vai para a pasta do usuário"
rm -f "$programa/Ordanix_Config.INI"

# The report runner on the installed folder, on both engines.
ORDANIX_PASTA_INSTALADA=$programa "$testado/tests/relatorio/testes_relatorios" --gtest_filter='Motores/PastaInstalada.*' \
  >"$tmp/relatorios.log" 2>&1 || { cat "$tmp/relatorios.log"; falha "a pasta instalada não abre os relatórios"; }
grep -q '^\[  PASSED  \] 2 tests' "$tmp/relatorios.log" || { cat "$tmp/relatorios.log"; falha "o teste da pasta instalada não rodou nos dois bancos"; }
echo "verifica-pacote: $(basename "$deb") e $(basename "$tgz") conferidos"
