#!/usr/bin/env bash
# Builds the tests optimized, as users and the benchmarks build the code
# (RelWithDebInfo, no sanitizers), into build-opt/ and runs them all through
# CTest. A test that passes only unoptimized points at a data race, undefined
# behaviour or a wait the optimizer removed; scripts/bench.sh runs this first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

bash scripts/install-deps.sh

source scripts/ccache-env.sh

seed="${ZUF_TEST_SEED:-1217}"
cmake -S . -B build-opt -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZUF_TEST_SHUFFLE_SEED="$seed" \
  -DZUF_TESTS=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache
cmake --build build-opt
echo "optimized test programs run shuffled with seed $seed"
ctest --test-dir build-opt --output-on-failure -j "$(nproc)"
