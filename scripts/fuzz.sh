#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a
# while over its seed corpus. scripts/test.sh builds them too, but runs none.
#   bash scripts/fuzz.sh [seconds per target, default 60] [target name filter]
# New crash inputs land in build-fuzz/findings/<target>/; copy each into the
# module's tests/data so that the normal tests keep it as a regression case.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds="${1:-60}"
filter="${2:-}"

bash scripts/install-deps.sh
bash scripts/build-fuzz.sh

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
status=0
for exe in build-fuzz/fuzz/*; do
  name=$(basename "$exe")
  short=${name#*_fuzz_}
  [ -n "$filter" ] && [[ "$name" != *"$filter"* ]] && continue
  module=${name%%_fuzz_*}
  corpus="$module/fuzz/corpus/$short"
  work="build-fuzz/corpus/$short"
  findings="build-fuzz/findings/$short"
  mkdir -p "$work" "$findings"
  [ -d "$corpus" ] && cp -n "$corpus"/* "$work"/ 2>/dev/null || true
  echo "== $name for ${seconds}s"
  if ! "$exe" "$work" -max_total_time="$seconds" -artifact_prefix="$findings/" -print_final_stats=1; then
    echo "!! $name found a fault; its input is in $findings/"
    status=1
  fi
done
exit $status
