#pragma once
// For fetch measurements: with TEXTREADER_FETCH_PROBE=URL, once its first page is on screen
// the reader fetches URL through the browser window twice, the first time to load the
// engine, the second timed from go to the first character the viewer types. It prints
// "load_ms=<first fetch> first_char_ms=<second> pss_kb=<own> engine_pss_kb=<helper processes>
// before_kb=<own and helpers before the first fetch>"; with TEXTREADER_FETCH_PROBE_IDLE set it
// then waits 62 s and prints "idle_kb=<own and helpers> released=<1 when the engine was let
// go> next_first_char_ms=<the next fetch, engine start included>", and ends without saving its
// state.
#include <QString>

class AppBrowser;
struct ViewerState;

namespace fetchprobe {

QString Url();
void Run(AppBrowser& browser, const ViewerState& viewer, const QString& url);

} // namespace fetchprobe
