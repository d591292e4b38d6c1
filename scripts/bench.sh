#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench/ and runs them.
#
#   bash scripts/bench.sh [benchmark args...]   every program's own output
#   bash scripts/bench.sh --summary [args...]   one table of ratio against goal
#
# The summary runs each program with JSON output, pinned to one core
# (ZUF_BENCH_CORE, else the highest core this shell may use), with
# --benchmark_min_time of ZUF_BENCH_MIN_TIME seconds (default 2), keeps the
# JSON in build-bench/bench-json/ and exits 0 whatever the figures say.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
summary=0
if [ "${1:-}" = --summary ]; then
  summary=1
  shift
fi
bash scripts/install-deps.sh
# The filing benchmark's peer, a DICOM server with an SQLite index, is wanted
# by the benchmarks alone: users' machines never get it from the set-up, and
# the server the package would start on every interface is stopped and
# disabled at once (the benchmark runs its own copy on loopback).
if ! dpkg-query -W -f='${Status}' orthanc 2>/dev/null | grep -q "install ok installed"; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends orthanc
    if command -v systemctl >/dev/null 2>&1; then
      systemctl disable --now orthanc >/dev/null 2>&1 || true
    fi
    service orthanc stop >/dev/null 2>&1 || true
  else
    echo "bench: the filing benchmark's peer (Debian package orthanc) is missing; run as root to install it" >&2
  fi
fi
# Figures of code that fails its tests optimized mean nothing: the optimized
# build's tests run first (ZUF_BENCH_SKIP_TESTS=1 skips them).
if [ "${ZUF_BENCH_SKIP_TESTS:-0}" != 1 ]; then
  bash scripts/test-optimized.sh
fi
export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=true
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUF_BENCH=ON -DZUF_TESTS=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
cmake --build build-bench
if [ "$summary" = 1 ]; then
  modules=$(for d in */bench; do dirname "$d"; done | paste -sd, -)
  core_args=()
  if [ -n "${ZUF_BENCH_CORE:-}" ]; then
    core_args=(--core "$ZUF_BENCH_CORE")
  fi
  python3 scripts/bench-summary.py "${core_args[@]}" --min-time "${ZUF_BENCH_MIN_TIME:-2}" \
    --modules "$modules" --out build-bench/bench-json build-bench/bench "$@" || true
  exit 0
fi
for b in build-bench/bench/*; do
  echo "== $b"
  "$b" "$@"
done
