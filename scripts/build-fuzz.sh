#!/usr/bin/env bash
# Configures build-fuzz/ with clang (libFuzzer coverage, AddressSanitizer and
# UBSan) and builds every fuzz program through ccache, without running any.
# scripts/fuzz.sh runs them after this; scripts/test.sh only builds them, so
# that code the fuzz compiler refuses is found with every change.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

source scripts/ccache-env.sh

cmake -S . -B build-fuzz -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZUF_FUZZ=ON -DZUF_TESTS=OFF -DZUF_BENCH=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build-fuzz --target zuf_fuzz_targets
