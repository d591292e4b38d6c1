#!/usr/bin/env bash
# Makes the AVI fixtures of the image tests with ffmpeg: uncompressed
# (rawvideo) files of 24 and 32 bits per pixel, and the first frame of each
# as ffmpeg extracts it (rows top first, B G R [A] bytes, no row padding).
# Bit-exact flags keep the output the same from run to run; no metadata
# list is written. The 24-bit frame is 12 pixels wide, so that its rows need
# no padding to four bytes.
#   bash make_avi.sh
set -euo pipefail
cd "$(dirname "$0")"
quiet=(-hide_banner -loglevel error -y)
out=(-fflags +bitexact -flags +bitexact -map_metadata -1)

ffmpeg "${quiet[@]}" -f lavfi -i "testsrc=size=12x6:rate=2" -frames:v 3 -c:v rawvideo -pix_fmt bgr24 \
  "${out[@]}" rgb24.avi
ffmpeg "${quiet[@]}" -i rgb24.avi -frames:v 1 -f rawvideo -pix_fmt bgr24 "${out[@]}" rgb24.first.raw

ffmpeg "${quiet[@]}" -f lavfi -i "testsrc=size=10x6:rate=2" -frames:v 3 \
  -vf "format=bgra,geq=b='b(X,Y)':g='g(X,Y)':r='r(X,Y)':a='40+20*X'" -c:v rawvideo -pix_fmt bgra \
  "${out[@]}" bgra32.avi
ffmpeg "${quiet[@]}" -i bgra32.avi -frames:v 1 -f rawvideo -pix_fmt bgra "${out[@]}" bgra32.first.raw
