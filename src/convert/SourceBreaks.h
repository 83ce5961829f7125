#pragma once
// The line ends and tabs of the page source. Inside tags they go, as the attribute reading
// expects. Between tags a run of them is a blank between two words, as a browser shows it,
// and nothing where Japanese (or other East Asian wide) text runs on across the line end, or
// where a blank, a line break or the start or end of the text already stands beside it.
// Tags that write nothing or only a marker (links, bold, font, span) are looked through to
// find the neighbours; tags that end a line (p, li, br, hr…) count as a line break.
#include <cstddef>
#include <string>

// In place: CR LF, lone CR, TAB and the pair of control characters 15 and 20 as above; every
// "<br>", "<br/>" and "<br />" (any letter case, any blanks before the slash) becomes CR LF.
// Lone line feeds stay. Nothing but blanks is added, and the text never grows. The first
// `from` characters are left as they are, and the text is taken to begin after them.
void CollapseSourceBreaks(std::u16string& text, size_t from = 0);
