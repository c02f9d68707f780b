#!/bin/sh
# Install script of an Ordanix update, published beside the new program.
# "Verificar Atualizações" downloads both into the Temp folder, checks them
# against SHA256SUMS and starts this script detached, then ends:
#
#   /bin/sh Atualiza.sh <program folder> <new program> <installed program> <pid>
#
# The script waits for that process to end, keeps the old program as
# "<installed program>.anterior", puts the new one in its place (one rename,
# so the program file is never half written) and starts it again.
set -eu

if [ $# -ne 4 ]; then
  echo "uso: $0 <pasta do programa> <programa novo> <programa instalado> <pid>" >&2
  exit 2
fi
pasta=$1
novo=$2
instalado=$3
pid=$4

while kill -0 "$pid" 2>/dev/null; do
  sleep 0.2
done

temporario="$instalado.novo.$$"
trap 'rm -f "$temporario"' EXIT
cp "$novo" "$temporario"
chmod 755 "$temporario"
if [ -e "$instalado" ]; then
  cp -p "$instalado" "$instalado.anterior"
fi
mv -f "$temporario" "$instalado"
trap - EXIT

cd "$pasta"
nohup "$instalado" >/dev/null 2>&1 &
