#!/usr/bin/env bash
# The start-up measurement on an X server: with TEXTREADER_STARTUP_PROBE the reader says when
# its first page was on screen and then ends by itself with status 0, on the first run and
# on a later one that reads what the first left behind.
source "$(dirname "$0")/common.bash"
program_folder

for run in first later; do
  START=$(date +%s%3N)
  LINE=$(TEXTREADER_STARTUP_PROBE=1 timeout 30 "$DIR/textreader" 2>>"$DIR/err.log") \
    || fail "the $run probed start did not end by itself"
  [[ $LINE =~ ^first_page_ms=([0-9]+)\ rss_kb=[0-9]+$ ]] || fail "the $run start reported '$LINE'"
  [ "${BASH_REMATCH[1]}" -ge "$START" ] || fail "the $run start reported a moment before it began"
done
echo "ok"
