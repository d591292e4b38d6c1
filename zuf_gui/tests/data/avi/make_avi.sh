#!/usr/bin/env bash
# Makes the AVI fixtures of the image tests with ffmpeg: uncompressed
# (rawvideo) files of 24 and 32 bits per pixel, and the first frame of each
# as ffmpeg extracts it (rows top first, B G R [A] bytes, no row padding).
# Bit-exact flags keep the output the same from run to run. Each file carries
# a metadata list, as ffmpeg writes one for any title; the 24-bit frame is 13
# pixels wide, so that its rows are padded to four bytes in the file.
#   bash make_avi.sh
set -euo pipefail
cd "$(dirname "$0")"
quiet=(-hide_banner -loglevel error -y)
out=(-fflags +bitexact -flags +bitexact)

ffmpeg "${quiet[@]}" -f lavfi -i "testsrc=size=13x6:rate=2" -frames:v 3 -c:v rawvideo -pix_fmt bgr24 \
  -metadata title="Test pattern" "${out[@]}" rgb24.avi
ffmpeg "${quiet[@]}" -i rgb24.avi -frames:v 1 -f rawvideo -pix_fmt bgr24 "${out[@]}" rgb24.first.raw

ffmpeg "${quiet[@]}" -f lavfi -i "testsrc=size=10x6:rate=2" -frames:v 3 \
  -vf "format=bgra,geq=b='b(X,Y)':g='g(X,Y)':r='r(X,Y)':a='40+20*X'" -c:v rawvideo -pix_fmt bgra \
  -metadata title="Test pattern" "${out[@]}" bgra32.avi
ffmpeg "${quiet[@]}" -i bgra32.avi -frames:v 1 -f rawvideo -pix_fmt bgra "${out[@]}" bgra32.first.raw
