#!/usr/bin/env bash
# Sums the work of a build from its .ninja_log: the time of every step (the
# latest run of each), split into compiling, linking and the rest, and the
# slowest steps. Compare two builds of the same sources made side by side
# from cold (CCACHE_DISABLE=1, the same -j), so the machine's load is alike.
#
#   bash scripts/ninja-work.sh [build folder] [how many slowest steps, 20]
set -euo pipefail
build=${1:-build}
top_n=${2:-20}
log=$build/.ninja_log
if [ ! -f "$log" ]; then
  echo "ninja-work: no $log" >&2
  exit 1
fi

# A line is: start end mtime output command-hash (milliseconds). A step with
# several outputs has one line per output, all with the same times and hash:
# it is counted once. A step run again later replaces its earlier run.
awk -v top_n="$top_n" '
  /^#/ { next }
  NF >= 5 { last[$4] = $1 " " $2 " " $5 }
  END {
    for (out in last) {
      split(last[out], f, " ")
      key = last[out]
      if (key in seen) continue
      seen[key] = 1
      ms = f[2] - f[1]
      if (out ~ /\.(o|obj|gch|pch)$/) { kind = "compile" } else if (out ~ /(^|\/)(bin|fuzz|bench)\/[^\/]+$|\.(so(\.[0-9.]+)?|a)$/) { kind = "link" } else { kind = "other" }
      sum[kind] += ms; count[kind]++
      total += ms; steps++
      step[steps] = ms; name[steps] = out
    }
    printf "steps %d, work %.1f s\n", steps, total / 1000
    split("compile link other", kinds, " ")
    for (i = 1; i <= 3; i++) {
      k = kinds[i]
      printf "  %-8s %5d steps %9.1f s\n", k, count[k], sum[k] / 1000
    }
    # Slowest steps: a simple selection, the list is short.
    printf "slowest %d steps:\n", top_n
    for (r = 1; r <= top_n && r <= steps; r++) {
      best = 0
      for (i = 1; i <= steps; i++)
        if (!(i in taken) && (best == 0 || step[i] > step[best])) best = i
      taken[best] = 1
      printf "  %7.1f s  %s\n", step[best] / 1000, name[best]
    }
  }
' "$log"
