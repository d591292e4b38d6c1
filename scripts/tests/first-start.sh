#!/usr/bin/env bash
# A new user's first start: every built program, copied out of the build's
# bin/ folder into a folder of its own with nothing but the shipped settings
# template beside it, started on a private X server.
#
#   first-start.sh BIN_FOLDER SETTINGS_TEMPLATE SOURCE_FOLDER
#
# Each program must reach its first window (the windowed ones) or a stated
# answer (the library host's ready line, a usage text or a refusal), and no
# log or output may hold a missing setting ("Missing setting", "cannot be
# made"), a missing picture ("Could not create pixmap") or definitions that
# cannot be read ("the measurement definitions stay empty"). The contrast
# program is also started as the launcher starts it while no launcher runs:
# the window comes, the silence of the launcher is told in a box, the failed
# connections are logged once, and no result is written.
set -euo pipefail

bin=$(cd "$1" && pwd)
template=$2
source=$(cd "$3" && pwd)
python=/usr/bin/python3
wait_windows="$source/scripts/tests/wait_for_windows.py"

work=$(mktemp -d)
xvfb_pid=
child=
cleanup() {
  [ -n "$child" ] && kill "$child" 2>/dev/null && wait "$child" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The programs and their libraries, without the test and benchmark programs;
# of UserData only what the build makes (the pictures, the position examples,
# the help pages and the factory files), so no settings of an earlier run
# come along.
copy="$work/bin"
mkdir -p "$copy/UserData"
for entry in "$bin"/*; do
  name=$(basename "$entry")
  case "$name" in
    *_tests | *Bench | *Peer | zuf_test_pch | testlibs | UserData | envconfig.ini | inferhost_empty | inferhost_partial) ;;
    *) cp -a "$entry" "$copy/" ;;
  esac
done
for part in UI VAVE Help Setting/Factory; do
  if [ -d "$bin/UserData/$part" ]; then
    mkdir -p "$(dirname "$copy/UserData/$part")"
    cp -a "$bin/UserData/$part" "$copy/UserData/$part"
  fi
done
cp "$template" "$copy/envconfig.ini"
# The programs find their libraries by the build's absolute run path; the
# copies come first.
export LD_LIBRARY_PATH="$copy"
export TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$TMPDIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:intercept_tls_get_addr=0}"
export QT_QPA_PLATFORM=xcb

# A private X server on a display it picks itself (-displayfd).
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
if ! read -r -t 60 number <"$work/display"; then
  echo "first-start: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"

logs="$copy/UserData/Log"
# The faults no start may show, in a program's output or its log folder.
check_clean() {
  local what=$1 output=$2
  local found
  found=$( (cat "$output"; [ -d "$logs" ] && cat "$logs"/*.log 2>/dev/null) |
    grep -E 'Missing setting|of setting ".*" cannot be made|Could not create pixmap|Start refused|the measurement definitions stay empty' |
    sort -u || true)
  if [ -n "$found" ]; then
    fail "$what: $found"
  fi
}

# Starts a windowed program and waits for its windows; the answer of the
# window helper ("<width> <height>" per window) in $work/windows.
start_windowed() {
  local what=$1 count=$2
  shift 2
  "$@" >"$work/$what.out" 2>&1 &
  child=$!
  if ! "$python" "$wait_windows" "$child" "$count" 120 >"$work/windows"; then
    fail "$what: no window ($(wc -l <"$work/windows") of $count mapped); its output:"
    tail -20 "$work/$what.out" >&2
    return 1
  fi
}
stop_child() {
  kill "$child" 2>/dev/null || true
  wait "$child" 2>/dev/null || true
  child=
}

# A contrast loop, drawn as the tests draw theirs.
loop="$work/exam/loop.dcm"
mkdir -p "$work/exam"
"$python" "$source/Vave/tests/data/make_contrast_loop.py" --out "$loop" --frames 12 --rows 64 --columns 96 \
  --region 4,4,44,60 --region 50,4,90,60 --frame-rate 10 >/dev/null

started=0
for program in "$copy"/* "$copy"/plugins/*/*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  name=$(basename "$program")
  case "$name" in
    *.so | *.jar) continue ;;
  esac
  started=$((started + 1))
  # Each program's log is its own.
  rm -rf "$logs"
  case "$name" in
    Vave)
      # The developer's loop, opened without a launcher.
      mkdir -p "$copy/UserData/Developer"
      cp "$loop" "$copy/UserData/Developer/VaveLoop.dcm"
      start_windowed Vave-developer 1 "$program" || true
      stop_child
      check_clean "Vave (developer loop)" "$work/Vave-developer.out"
      # As the launcher starts it, with no launcher: the window, then the
      # box telling that the launcher is out of reach and the exam is
      # opened in a window of its own.
      rm -rf "$logs"
      if start_windowed Vave-launcher 2 "$program" K1 0 1 "$loop"; then
        # Errors reach the console at once; the files are written later.
        grep -q "$loop is opened without the launcher's page: Velmora cannot reach the launcher" \
          "$work/Vave-launcher.out" ||
          fail "Vave (launcher's command line): the launcher out of reach is not logged"
        attempts=$(grep -c 'Connect server error.*key = K1' "$work/Vave-launcher.out" || true)
        [ "$attempts" -eq 1 ] ||
          fail "Vave (launcher's command line): $attempts lines of failed connections in its first seconds"
      fi
      stop_child
      check_clean "Vave (launcher's command line)" "$work/Vave-launcher.out"
      if compgen -G "$work/exam/loop-RESULT_*" >/dev/null; then
        fail "Vave (launcher's command line): a result was written without an analysis"
      fi
      ;;
    StoreSvcMate | Velmora_Start | Finegrain)
      start_windowed "$name" 1 "$program" || true
      stop_child
      check_clean "$name" "$work/$name.out"
      ;;
    ostrefel)
      # The drive server serves until its shared block is withdrawn: it has
      # started once the block is published at its full size, and it must
      # then end by itself when the block is removed. The test holds the
      # server's shared objects, so a block left by a killed run is stale.
      block=/dev/shm/dvdrw_filemapping
      rm -f "$block"
      "$program" >"$work/$name.out" 2>&1 &
      child=$!
      published=
      for _ in $(seq 200); do
        if [ "$(stat -c %s "$block" 2>/dev/null)" = 66625 ]; then
          published=1
          break
        fi
        kill -0 "$child" 2>/dev/null || break
        sleep 0.1
      done
      if [ -z "$published" ]; then
        fail "$name: no shared block published; its output: $(head -3 "$work/$name.out")"
        stop_child
      else
        rm -f "$block"
        if timeout 10 tail --pid="$child" -f /dev/null; then
          status=0
          wait "$child" || status=$?
          child=
          [ "$status" -eq 0 ] || fail "$name: ended with $status when its block was removed"
        else
          fail "$name: still serving 10 s after its block was removed"
          stop_child
        fi
      fi
      check_clean "$name" "$work/$name.out"
      ;;
    StoreSvcQtHost | StoreSvcPlainHost)
      # The library host with the copied library: loaded, started, its
      # archive under the copy's user folder, stopped.
      port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
      printf '[Local]\nAETitle=Velmora\nPort=%s\n' "$port" >"$work/dicom.ini"
      printf 'start\ndbpath\nstop\nexit\n' |
        VELMORA_DICOM_INI="$work/dicom.ini" timeout 120 "$program" "$copy/libStoreSvc.so" >"$work/$name.out" 2>&1 ||
        fail "$name: ended with $?"
      grep -q '^ready ' "$work/$name.out" || fail "$name: the library did not load: $(head -3 "$work/$name.out")"
      grep -q "^ret dbpath .*$copy/UserData/" "$work/$name.out" ||
        fail "$name: the archive is not under the copy's user folder: $(grep '^ret dbpath' "$work/$name.out")"
      check_clean "$name" "$work/$name.out"
      ;;
    *)
      # Tools and servers: asked for their usage with no input; a crash is
      # a fault, an answer or a refusal is not, and a server still serving
      # when the time is up has started.
      # In a folder of their own: a tool may take the word for a file to write.
      status=0
      mkdir -p "$work/run/$name"
      (cd "$work/run/$name" && timeout 20 "$program" --help </dev/null) >"$work/$name.out" 2>&1 || status=$?
      if [ "$status" -ge 128 ] && [ "$status" -ne 124 ]; then
        fail "$name: ended by signal $((status - 128))"
      fi
      check_clean "$name" "$work/$name.out"
      ;;
  esac
done

echo "first-start: $started programs started from $copy, $failures faults"
[ "$started" -gt 0 ] || { echo "first-start: no program in $bin" >&2; exit 1; }
[ "$failures" -eq 0 ]
