#!/usr/bin/env bash
# Makes the AVI fixtures of the reader tests with ffmpeg: uncompressed 24-bit
# files whose widths leave their rows padded to four bytes (13 pixels: one
# pad byte per row, 1 pixel: three), each carrying a metadata list between
# the header list and the frames, and the frames of each as ffmpeg itself
# decodes them (rows top first, B G R bytes, no row padding).
# Bit-exact flags keep the output the same from run to run.
#   bash make_avi.sh
set -euo pipefail
cd "$(dirname "$0")"
quiet=(-hide_banner -loglevel error -y)
out=(-fflags +bitexact -flags +bitexact)

for size in 13x7 1x5; do
  name="rgb24-${size}"
  # An odd-length title gives the metadata list a chunk with a pad byte.
  ffmpeg "${quiet[@]}" -f lavfi -i "testsrc=size=${size}:rate=2" -frames:v 3 -c:v rawvideo -pix_fmt bgr24 \
    -metadata title="Odd row $size" -metadata comment="padded rows" "${out[@]}" "$name.avi"
  ffmpeg "${quiet[@]}" -i "$name.avi" -f rawvideo -pix_fmt bgr24 "${out[@]}" "$name.raw"
done
