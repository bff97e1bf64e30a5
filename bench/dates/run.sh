#!/usr/bin/env bash
# Reads the date taken of 10,000 small JPEGs three ways, warm cache: tallowin-cli preview with a
# date rule, exiftool -DateTimeOriginal and exiv2 -g Exif.Photo.DateTimeOriginal; beside them the
# same preview with a rule that reads no file (the floor the date rule is measured against).
# ROUNDS rounds alternate the four, so a busy moment of the shared machine falls on all alike;
# prints the median of each, the date rule's share over the floor, and the load.
# Usage: bench/dates/run.sh [ROUNDS] [FILES]   (needs libimage-exiftool-perl and exiv2)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-5}
files=${2:-10000}
out=$root/build-bench
corpus=$out/dates-corpus-$files
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3
for tool in exiftool exiv2; do
    command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 2; }
done

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLOWIN_GUI=OFF >/dev/null
cmake --build "$out" -j2 --target tallowin-cli >/dev/null
cli=$out/bin/tallowin-cli

if [ ! -f "$corpus.done" ]; then
    echo "making $files JPEGs in $corpus ..."
    mkdir -p "$corpus"
    # The test picture with its date taken, each copy taken one minute after the one before.
    "$PY" - "$root/tests/data/photos/taken.jpg" "$corpus" "$files" <<'PYEOF'
import datetime, sys
src, folder, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = open(src, "rb").read()
old = b"2021:07:14 09:30:05"
assert data.count(old) == 1
start = datetime.datetime(2021, 7, 14, 9, 30, 5)
for i in range(count):
    when = (start + datetime.timedelta(minutes=i)).strftime("%Y:%m:%d %H:%M:%S").encode()
    with open("%s/IMG_%05d.jpg" % (folder, i), "wb") as f:
        f.write(data.replace(old, when))
PYEOF
    touch "$corpus.done"
fi
rule='STANDARDDATE|Start|taken|yyyyMMdd_HHmmss|_|||'
plain='STANDARDINSERT|20210714_093005_|Start|||||'

# Each tool once before timing: the cache is warm and the outputs agree.
"$cli" preview --rule "$rule" "$corpus" | cut -f3 | cut -c1-15 | sort >"$out/dates-ours.txt"
exiv2 -g Exif.Photo.DateTimeOriginal -Pv "$corpus"/*.jpg 2>/dev/null |
    awk '{ d = $(NF - 1); t = $NF; gsub(":", "", d); gsub(":", "", t); print d "_" t }' |
    sort >"$out/dates-exiv2.txt"
exiftool -q -fast -DateTimeOriginal -s3 "$corpus" >/dev/null
differ=$(cmp -s "$out/dates-ours.txt" "$out/dates-exiv2.txt" && echo none || echo SOME)

now() { date +%s.%N; }
timed() {
    local t0 t1
    t0=$(now)
    "$@" >/dev/null 2>&1
    t1=$(now)
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }'
}
: >"$out/dates-rounds.tsv"
for _ in $(seq "$rounds"); do
    ours=$(timed "$cli" preview --rule "$rule" "$corpus")
    et=$(timed exiftool -q -fast -DateTimeOriginal -s3 "$corpus")
    ex=$(timed sh -c 'exiv2 -g Exif.Photo.DateTimeOriginal -Pv "$0"/*.jpg' "$corpus")
    floor=$(timed "$cli" preview --rule "$plain" "$corpus")
    printf '%s\t%s\t%s\t%s\t%s\n' "$ours" "$et" "$ex" "$(cut -d' ' -f1 /proc/loadavg)" "$floor" \
        >>"$out/dates-rounds.tsv"
done
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ours=$(cut -f1 "$out/dates-rounds.tsv" | median)
et=$(cut -f2 "$out/dates-rounds.tsv" | median)
ex=$(cut -f3 "$out/dates-rounds.tsv" | median)
load=$(cut -f4 "$out/dates-rounds.tsv" | median)
floor=$(cut -f5 "$out/dates-rounds.tsv" | median)
echo "$files JPEGs, $rounds alternated rounds, warm cache, median load $load, $(nproc) cores (rounds in $out/dates-rounds.tsv)"
printf '%-32s median %7.2f s\n' "tallowin-cli preview (date rule)" "$ours" \
    "exiftool -DateTimeOriginal" "$et" "exiv2 -g DateTimeOriginal" "$ex" \
    "tallowin-cli preview (no date)" "$floor"
awk -v a="$ours" -v b="$floor" 'BEGIN { printf "date rule over the preview without it: %.2fx\n", a / b }'
echo "dates that differ between tallowin and exiv2: $differ"
