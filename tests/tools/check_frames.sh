#!/bin/sh
# check_frames.sh DIR COUNT WIDTH HEIGHT: DIR holds exactly frame_0000.png .. frame_<COUNT-1>.png,
# each a PNG of WIDTH x HEIGHT (read from the IHDR chunk: big-endian width and height at bytes 16-23).
dir=$1 count=$2 width=$3 height=$4
found=$(ls "$dir" | grep -c '^frame_[0-9]\{4\}\.png$')
[ "$found" -eq "$count" ] || { echo "$dir holds $found frames, expected $count"; exit 1; }
k=0
while [ $k -lt "$count" ]; do
  file=$(printf '%s/frame_%04d.png' "$dir" $k)
  set -- $(od -An -tu1 -j16 -N8 "$file")
  w=$(( ($1 << 24) | ($2 << 16) | ($3 << 8) | $4 ))
  h=$(( ($5 << 24) | ($6 << 16) | ($7 << 8) | $8 ))
  [ "$w" -eq "$width" ] && [ "$h" -eq "$height" ] || { echo "$file is ${w}x$h, expected ${width}x$height"; exit 1; }
  k=$((k + 1))
done
echo "$count frames of ${width}x$height in $dir"
