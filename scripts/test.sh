#!/usr/bin/env bash
# Installs dependencies, configures build/ with AddressSanitizer and UBSan,
# builds with Ninja through ccache and runs every test through CTest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

bash scripts/install-deps.sh
echo "test.sh: packages checked after ${SECONDS} s"

source scripts/ccache-env.sh

# Every test program runs as one process with its tests shuffled; the seed is
# fixed so that a failing order can be replayed (ZUF_TEST_SEED=N picks another).
seed="${ZUF_TEST_SEED:-1217}"

# clang compiles the test build about twice as fast as gcc, and the same
# build then compiles and links every fuzz program over its libraries.
cmake -S . -B build -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZUF_TEST_SHUFFLE_SEED="$seed" \
  -DZUF_SANITIZE=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache
# As many jobs as processors: more only time-share the cores (the steps' own
# times then say nothing of the work) and crowd memory with compilers.
cmake --build build -j "$(nproc)"
echo "test.sh: built after ${SECONDS} s"
# GCC, Debian's compiler and the optimized build's, must take the code too:
# the translation units the changes since the last whole-tree GCC check can
# affect are compiled with it for syntax and warnings (build-gcc/).
python3 scripts/gcc-check.py
echo "test.sh: checked with GCC after ${SECONDS} s"
# The leak checker of this compiler's sanitizer misreads the blocks of
# thread-local storage that the C library hands out on demand (for libraries
# loaded with many others, as the service hosts load their plug-ins) and
# crashes at the process's end; it then scans the threads' static storage
# only.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
echo "test programs run shuffled with seed $seed"
ctest --test-dir build --output-on-failure -j "$(nproc)"
