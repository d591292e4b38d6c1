#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench/ and runs them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
# Figures of code that fails its tests optimized mean nothing: the optimized
# build's tests run first (ZUF_BENCH_SKIP_TESTS=1 skips them).
if [ "${ZUF_BENCH_SKIP_TESTS:-0}" != 1 ]; then
  bash scripts/test-optimized.sh
fi
export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=true
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUF_BENCH=ON -DZUF_TESTS=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
cmake --build build-bench
for b in build-bench/bench/*; do
  echo "== $b"
  "$b" "$@"
done
