#!/usr/bin/env bash
# The main frame under a window manager: it starts behind the viewer without taking the
# keys, and when the user asks for one of its windows it comes forward with the keys in
# that window's field; the term typed there is remembered at exit.
source "$(dirname "$0")/common.bash"
program_folder

start_under_window_manager
sleep 1
wait_focus "テキストリーダ" || fail "the main frame took the keys at start: $(focused)"

xdotool key --clearmodifiers f
wait_focus "設定" || fail "F did not bring the main frame forward with the keys: $(focused)"
xdotool type --delay 30 "focustest"

xdotool windowactivate --sync "$WID" 2>/dev/null || true
wait_focus "テキストリーダ" || fail "the viewer did not take the keys back: $(focused)"
xdotool key --clearmodifiers Escape
reader_end_ok "Esc did not end the reader"
grep -qE $'^FindKey=focustest\r?$' "$DIR/Save/Setting.ini" \
  || fail "the typed term did not reach the search field: $(grep FindKey= "$DIR/Save/Setting.ini" || true)"
echo "ok"
