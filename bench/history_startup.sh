#!/usr/bin/env bash
# Start-up of the reader off screen with a full page history (rireki.dat): from the process
# start to the first page on screen, and the resident size then. Three histories, one run:
#   empty  - no rireki.dat (the floor);
#   kept   - every slot the in-memory bound keeps, full (what the reader writes at most);
#   oldcap - all 61 slots full up to the file's 1 GiB cap (a file an earlier build could write).
# Each slot holds 8 M characters of Japanese text and HTML (16 MiB in code page 932).
# Results go to bench/results/history-startup.txt, as times and ratios to the floor.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build/startup-bench}
RUNS=${RUNS:-3}
OUT=bench/results/history-startup.txt

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$BUILD" -j2 textreader >/dev/null

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# rireki.dat with the slots first..last full: each record PageUrl, PageStartList, CurrentText,
# PageHtml, ReadPosition, PageRequestUrl, PageTitle; long texts as 0xFFFF + 32-bit length.
history_file() { # path first last
  python3 - "$@" <<'PY'
import struct, sys
path, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
half = b"\x82\xa0\x82\xa2" * (1 << 20)  # 4 MiB of 932: 2 M characters
body = half * 2                          # 8 MiB, 4 M characters
def text(b):
    return struct.pack("<H", len(b)) + b if len(b) <= 0xFFFD else struct.pack("<HI", 0xFFFF, len(b)) + b
with open(path, "wb") as f:
    for s in range(61):
        if first <= s <= last:
            url = b"http://example.test/%d" % s
            f.write(text(url) + text(b"1") + text(body) + text(body) + struct.pack("<I", 1)
                    + text(url) + text(b"title %d" % s))
        else:
            f.write(b"\0" * 16)
PY
}

program_folder() { # name [first last]
  local dir="$WORK/$1"
  mkdir -p "$dir/Save"
  cp "$BUILD/bin/textreader" "$BUILD/bin/Howto.txt" "$BUILD/bin/KeyMap.tbl" "$dir/"
  printf 'page one\r\n' >"$dir/Save/clip.txt"
  [ $# -lt 3 ] || history_file "$dir/Save/rireki.dat" "$2" "$3"
  echo "$dir"
}

probe() { # folder -> "milliseconds rss_kb"
  local start line
  start=$(date +%s%3N)
  line=$(TEXTREADER_STARTUP_PROBE=1 QT_QPA_PLATFORM=offscreen "$1/textreader" 2>/dev/null)
  local shown=${line#first_page_ms=}; shown=${shown%% *}
  echo "$((shown - start)) ${line##*rss_kb=}"
}

median() { sort -n | sed -n "$(( (RUNS + 1) / 2 ))p"; }

EMPTY=$(program_folder empty)
KEPT=$(program_folder kept 27 33)   # 7 slots of 16 MiB in memory: the 128 MiB bound
OLDCAP=$(program_folder oldcap 0 60)
{
  echo "# history start-up benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, offscreen, $BUILD"
  declare -A ms rss
  for name in empty kept oldcap; do
    dir=${name^^}; dir=${!dir}
    size=$(stat -c %s "$dir/Save/rireki.dat" 2>/dev/null || echo 0)
    times=()
    for run in $(seq 1 "$RUNS"); do
      read -r t r < <(probe "$dir")
      times+=("$t"); rss[$name]=$r
      echo "$name (rireki.dat $size bytes) run $run: first page after $t ms, resident $r kB"
    done
    ms[$name]=$(printf '%s\n' "${times[@]}" | median)
  done
  for name in kept oldcap; do
    echo "$name: median ${ms[$name]} ms, $(awk -v a="${ms[$name]}" -v b="${ms[empty]}" 'BEGIN{printf "%.2f", a/b}')x the empty history's ${ms[empty]} ms (target under 1000 ms); resident ${rss[$name]} kB, $(awk -v a="${rss[$name]}" -v b="${rss[empty]}" 'BEGIN{printf "%.1f", a/b}')x"
  done
} | tee "$OUT"
