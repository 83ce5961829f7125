#!/usr/bin/env bash
# A window of the main frame closed by the user (Ctrl+W, its close box's shortcut) comes back
# with its key, and the program still ends cleanly and saves: the library window closed and
# asked for again takes a name in its name box, and the name is in Setting.ini after Esc.
source "$(dirname "$0")/common.bash"
program_folder

start_under_window_manager
sleep 1
wait_focus "テキストリーダ" || fail "the viewer did not have the keys at start: $(focused)"

# Each window is asked for, closed, and asked for again; the viewer takes the keys between.
for key in w s f w; do
  xdotool windowactivate --sync "$WID" 2>/dev/null || true
  wait_focus "テキストリーダ" || fail "the viewer did not take the keys back: $(focused)"
  xdotool key --clearmodifiers "$key"
  wait_focus "設定" || fail "$key did not bring the main frame forward: $(focused)"
  sleep 0.3
  xdotool key --clearmodifiers ctrl+w
  sleep 0.3
  kill -0 "$PID" 2>/dev/null || fail "the reader ended after its window $key was closed"
done
# The last W showed the library again (closed once more by Ctrl+W): ask for it and type.
xdotool windowactivate --sync "$WID" 2>/dev/null || true
wait_focus "テキストリーダ" || fail "the viewer did not take the keys back: $(focused)"
xdotool key --clearmodifiers w
wait_focus "設定" || fail "W did not bring the main frame forward: $(focused)"
sleep 0.3
xdotool type --delay 30 "closedchild"

xdotool windowactivate --sync "$WID" 2>/dev/null || true
wait_focus "テキストリーダ" || fail "the viewer did not take the keys back: $(focused)"
xdotool key --clearmodifiers Escape
reader_end "Esc did not end the reader"
[ "$STATUS" -eq 0 ] || fail "the reader ended with status $STATUS: $(tail -5 "$DIR/out.log")"
grep -qE $'^FavKey=closedchild\r?$' "$DIR/Save/Setting.ini" \
  || fail "the name typed in the library did not reach Setting.ini: $(grep FavKey= "$DIR/Save/Setting.ini" || true)"
echo "ok"
