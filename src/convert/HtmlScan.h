#pragma once
// The converter's scan: one pass from left to right over the prepared page text. Text
// between tags is copied (a run that is only "&nbsp;" is dropped), each tag writes what the
// tag table says, and every link also gets its entry in the URL list. A "<" that no ">"
// follows leaves the rest of the page as text.
#include <string>
#include <string_view>

#include "convert/ConversionPage.h"

class ConversionPacer;

struct HtmlScanResult {
    std::u16string text;      // the marked text of the page
    std::u16string urlList;   // heading and one entry per link
};

// The prepared text is lead followed by body, given apart so that the page need not move
// behind the lines put in front of it; the result is that of the scan over the two as one
// text, provided every "<" in lead has its ">" in lead.
HtmlScanResult ScanPreparedText(std::u16string_view lead, std::u16string_view body, ConversionPage& page,
                                ConversionPacer& pacer);
