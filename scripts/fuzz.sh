#!/usr/bin/env bash
# Builds the fuzz targets of the readers (clang, libFuzzer, ASan, UBSan) in a
# folder of their own and runs each one from its seeds and past findings.
# A broken property or a sanitizer report stops the target and fails the run;
# the input is left in <folder>/achados/ (copy it to tests/fuzz/regress/).
#   ORDANIX_FUZZ_SEGUNDOS  time per target (60)
#   ORDANIX_FUZZ_BUILD_DIR the build folder (build-fuzz)
#   extra arguments go to every target (-jobs=2, -max_len=..., ...)
set -euo pipefail
cd "$(dirname "$0")/.."

segundos=${ORDANIX_FUZZ_SEGUNDOS:-60}
build=${ORDANIX_FUZZ_BUILD_DIR:-build-fuzz}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DORDANIX_FUZZ=ON -DORDANIX_TESTS=OFF -DORDANIX_BENCH=OFF >/dev/null
cmake --build "$build"

# The configuration-file and XML targets write a file for every input (the
# writer syncs it to disk): in memory they run many times faster.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

# A smaller quarantine for freed memory: the targets then stay within a few
# hundred MB instead of growing past 1 GB in a minute, on a CI machine that
# holds little more; a use after free is still caught on the spot.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=64}"

mkdir -p "$build/achados"
falhou=()
for alvo in ini json xml_autorizado; do
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  corpus="$build/corpus/$alvo"
  mkdir -p "$corpus"
  entradas=("tests/fuzz/seeds/$alvo")
  if [ -d "tests/fuzz/regress/$alvo" ]; then entradas+=("tests/fuzz/regress/$alvo"); fi
  dicionario=()
  if [ -f "tests/fuzz/$alvo.dict" ]; then dicionario=(-dict="tests/fuzz/$alvo.dict"); fi
  echo "== fuzz_$alvo: ${segundos} s"
  # A unit is judged slow at 10 s: a shared two-core machine can stall a
  # couple of seconds, and a real hang runs on far longer.
  if ! "$build/fuzz_$alvo" -seed=1 -timeout=10 -rss_limit_mb=2048 -max_total_time="$segundos" \
      -print_final_stats=1 -artifact_prefix="$build/achados/$alvo-" "${dicionario[@]}" "$@" \
      "$corpus" "${entradas[@]}" 2>&1 | tee "$build/fuzz_$alvo.log"; then
    falhou+=("fuzz_$alvo")
  fi
done
if [ ${#falhou[@]} -gt 0 ]; then
  # What stopped each target, again at the end: the progress lines above
  # push it out of a short log's tail.
  for alvo in "${falhou[@]}"; do
    echo "-- $alvo:" >&2
    grep -a -E "ERROR|WARNING|propriedade quebrada|SUMMARY|ALARM|out-of-memory|Test unit written|Base64|^    #[0-5] " \
      "$build/$alvo.log" | head -40 >&2 || true
  done
  echo "Falharam: ${falhou[*]} (entradas em $build/achados/)" >&2
  exit 1
fi
