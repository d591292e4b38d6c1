#!/usr/bin/env bash
# Installs what is missing, builds the launcher Velmora_Start, the
# contrast program Vave with its tracking plug-in and the super-resolution
# program Finegrain with its analysis plug-in in RelWithDebInfo into
# build-run/ (ccache as the test command uses it) and starts the launcher,
# the suite's main program. Arguments are passed on to it. (The storage
# service's test window is built by its own target, StoreSvcMate.)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# The window needs an X display; say so before spending time on a build.
if [ -z "${DISPLAY:-}" ]; then
  echo "run: DISPLAY is not set; Velmora_Start is a window and needs an X display" >&2
  echo "run: (on a machine without one: Xvfb :99 & DISPLAY=:99 bash scripts/run.sh)" >&2
  exit 2
fi

# install-deps.sh installs only when something is missing, and only as root.
if ! bash scripts/install-deps.sh; then
  if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1; then
    sudo bash scripts/install-deps.sh
  else
    exit 1
  fi
fi

source scripts/ccache-env.sh

cmake -S . -B build-run -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZUF_TESTS=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache
# The launcher starts both programs from its own folder; they load their
# plug-ins by path.
cmake --build build-run --target Velmora_Start Vave MotionLock Finegrain FinegrainAnalysis

exec build-run/bin/Velmora_Start "$@"
