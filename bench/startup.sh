#!/usr/bin/env bash
# Start-up of the reader on an X server (Xvfb unless DISPLAY names one): from the process
# start to the first page on screen with a 1 MB clip.txt, side by side with its floor, a bare
# Qt window that paints one line of text (bench/bare-window), run for run in turn; medians
# and their ratio. Then the resident size at that point with a 5 MB clip.txt, and, when
# valgrind is there, the instructions each program runs up to its first paint (repeatable
# where wall time is not). Both programs report the moment themselves and end at once (the
# reader through TEXTREADER_STARTUP_PROBE, without writing). Results go to
# bench/results/startup.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-xcb}" = xcb ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
BUILD=${BUILD_DIR:-build/startup-bench}
CORPUS=${TR_BENCH_CORPUS:-../shared/bench/corpus/text}
RUNS=${RUNS:-11}
OUT=bench/results/startup.txt
if ! compgen -G "$CORPUS/*.txt" >/dev/null; then
  echo "no corpus texts in $CORPUS (set TR_BENCH_CORPUS)" >&2
  exit 1
fi

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTEXTREADER_TESTS=OFF >/dev/null
ninja -C "$BUILD" -j2 textreader >/dev/null
cmake -S bench/bare-window -B "$BUILD/bare-window" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$BUILD/bare-window" -j2 bare-window >/dev/null
FLOOR="$BUILD/bare-window/bare-window"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# A program folder whose clip.txt is the corpus in code page 932 with CR LF, cut to size.
program_folder() { # name bytes
  local dir="$WORK/$1"
  mkdir -p "$dir/Save"
  cp "$BUILD/bin/textreader" "$BUILD/bin/Howto.txt" "$BUILD/bin/KeyMap.tbl" "$dir/"
  : >"$dir/text.932"
  while [ "$(stat -c %s "$dir/text.932")" -lt "$2" ]; do
    cat "$CORPUS"/*.txt | sed 's/$/\r/' | iconv -c -f UTF-8 -t CP932 >>"$dir/text.932"
  done
  # Cut at a line end so that no character is split.
  head -c "$2" "$dir/text.932" | sed '$d' >"$dir/Save/clip.txt"
  rm "$dir/text.932"
  echo "$dir"
}

probe() { # program -> "milliseconds rss_kb"
  local start line
  start=$(date +%s%3N)
  line=$(TEXTREADER_STARTUP_PROBE=1 "$1" 2>/dev/null)
  local shown=${line#first_page_ms=}; shown=${shown%% *}
  echo "$((shown - start)) ${line##*rss_kb=}"
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }

# Instructions up to the first paint: callgrind dumps its counts as the report is entered.
instructions() { # program report-function
  TEXTREADER_STARTUP_PROBE=1 valgrind --tool=callgrind --dump-before="$2" \
    --callgrind-out-file="$WORK/callgrind.out" "$1" >/dev/null 2>&1 || true
  sed -n 's/^summary: //p' "$WORK/callgrind.out.1"
  rm -f "$WORK"/callgrind.out*
}

ONE=$(program_folder one-mb 1048576)
FIVE=$(program_folder five-mb 5242880)
{
  echo "# start-up benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, platform $QT_QPA_PLATFORM (DISPLAY $DISPLAY)"
  echo "# clip.txt: $(stat -c %s "$ONE/Save/clip.txt") bytes and $(stat -c %s "$FIVE/Save/clip.txt") bytes (code page 932) from $CORPUS"
  echo "# floor: bench/bare-window, a Qt window that paints one line of Japanese text; runs alternate with the reader's"
  floor_times=() times=()
  for run in $(seq 1 "$RUNS"); do
    read -r fms frss < <(probe "$FLOOR")
    read -r ms rss < <(probe "$ONE/textreader")
    floor_times+=("$fms") times+=("$ms")
    echo "run $run: bare window $fms ms (resident $frss kB), reader 1 MB $ms ms (resident $rss kB)"
  done
  fm=$(median "${floor_times[@]}") rm=$(median "${times[@]}")
  echo "bare window median: $fm ms"
  echo "1 MB median: $rm ms (target under 300 ms)"
  echo "ratio reader / bare window: $(awk -v a="$rm" -v b="$fm" 'BEGIN { printf "%.2f", a / b }') (goal at most 2)"
  for run in 1 2 3; do
    read -r ms rss < <(probe "$FIVE/textreader")
    echo "5 MB run $run: first page on screen after $ms ms, resident $rss kB (target under 80 MB)"
  done
  if command -v valgrind >/dev/null && [ "${INSTRUCTIONS:-1}" = 1 ]; then
    fi_=$(instructions "$FLOOR" '*ReportFirstPaint*')
    ri=$(instructions "$ONE/textreader" 'startupprobe::Report*')
    echo "instructions to the first paint: bare window $fi_, reader 1 MB $ri," \
         "ratio $(awk -v a="$ri" -v b="$fi_" 'BEGIN { printf "%.2f", a / b }')"
  fi
  if ldd "$BUILD/bin/textreader" | grep -qi webengine; then
    echo "browser engine linked: yes"
  else
    echo "browser engine linked: no"
  fi
} | tee "$OUT"
