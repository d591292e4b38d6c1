#!/usr/bin/env bash
# The storage service's fault soak (StoreSvc/tests/soak/store_soak.py): the
# real service in a test host of its own, fed by several DCMTK associations
# and a second filer at once, under faults drawn from a seed, then its books
# balanced. Exit status 1 on any breach (each printed with its object, its
# faults and the seed), 2 when the soak could not be set up.
#
#   bash scripts/soak.sh [--minutes N] [--seed S]... [--build DIR] [--work DIR] [--faults KIND[:FORM],...]
#
# Without --build it uses build/ (the test build, configured as
# scripts/test.sh configures it when it is not there yet); a build without
# sanitizers (build-opt/ of scripts/test-optimized.sh) also lowers the
# host's address-space limit. Run it as root, or where user namespaces are
# permitted, for the archive's own small file system; the packages are those
# scripts/install-deps.sh installs (libfiu's preloads among them, for the
# host's system calls the soak fails). As root the service's processes run as a
# user of their own, from copies of the programs in the work folder (the
# build may lie where that user cannot enter, in a home folder of mode 700):
# a work folder that user cannot enter either is refused before anything is
# built.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

build=build
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --build=*) build="${1#--build=}"; shift ;;
    *) args+=("$1"); shift ;;
  esac
done

# Whether the soak can run here at all, before the build.
/usr/bin/python3 StoreSvc/tests/soak/store_soak.py --check --build "$build" "${args[@]}" || exit 2

source scripts/ccache-env.sh
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZUF_SANITIZE=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache
fi
cmake --build "$build" --target StoreSvc StoreSvcPlainHost StoreSvcSoakFiler dicom-jpegls-decoder
exec /usr/bin/python3 StoreSvc/tests/soak/store_soak.py --build "$build" "${args[@]}"
