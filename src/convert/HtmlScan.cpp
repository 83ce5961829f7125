#include "convert/HtmlScan.h"

#include <algorithm>
#include <cstdint>

#include "convert/ConversionProgress.h"
#include "convert/HtmlAsciiMatch.h"
#include "convert/HtmlTagTable.h"
#include "convert/LinkList.h"
#include "convert/LinkResolution.h"
#include "convert/TagAttributes.h"

using namespace std::string_view_literals;

namespace {

constexpr int kTagsPerProgressCheck = 15;

// The tag name: up to the first blank, or the whole tag but its final ">". Only names as
// long as the longest in the tag table matter: a longer one is cut to one character more
// than that, which the table turns away as it does the whole name.
std::u16string_view TagName(std::u16string_view tag)
{
    const size_t look = std::min(tag.size() - 1, kLongestTagName + 1);
    for (size_t i = 0; i < look; ++i) {
        if (tag[i] == u' ')
            return tag.substr(0, i);
    }
    return tag.substr(0, look);
}

std::u16string_view AfterLastSlash(std::u16string_view value)
{
    return text::Mid(value, text::FindLast(value, u'/', text::Size(value) - 1) + 1);
}

class HtmlScanner {
public:
    HtmlScanner(size_t total, ConversionPage& page, ConversionPacer& pacer) : page_(page), pacer_(pacer), total_(int64_t(total))
    {
        result_.text.reserve(total + total / 8);
        // Room only reserved, not touched: a list grown by doubling copies itself and takes
        // fresh memory each time, and link-heavy pages make lists of megabytes.
        result_.urlList.reserve(kUrlListHeading.size() + total / 2);
        result_.urlList.assign(kUrlListHeading);
    }

    void scan(std::u16string_view piece);
    HtmlScanResult take() { return std::move(result_); }

private:
    void writeText(std::u16string_view text) { out().append(text); }
    void writeFirstRun(std::u16string_view run);
    void writeTag(std::u16string_view tag);
    void writeImage();
    void writeLink(const std::u16string* target);
    void writeFrame();
    void writeAnchor();
    std::u16string& out() { return result_.text; }

    ConversionPage& page_;
    ConversionPacer& pacer_;
    const int64_t total_;
    HtmlScanResult result_;
    TagAttributes attributes_;
    int32_t linkNumber_ = 1;
    int tags_ = 0;
    size_t offset_ = 0;  // where the piece being scanned stands in the whole text
    size_t carried_ = 0; // the text written since the last tag, by the pieces before
};

// Text between tags is copied, but a run that is only "&nbsp;" is dropped.
void HtmlScanner::scan(std::u16string_view piece)
{
    Pos position = 0;
    for (bool first = true;; first = false) {
        const Pos open = html::FindChar(piece, position, u'<');
        const Pos close = open < 0 ? -1 : html::FindChar(piece, open + 1, u'>');
        if (close < 0) {
            const std::u16string_view rest = text::Mid(piece, position);
            writeText(rest);
            carried_ = (first ? carried_ : 0) + rest.size();
            break;
        }
        const std::u16string_view run = text::Mid(piece, position, open - position);
        if (first && carried_ > 0)
            writeFirstRun(run);
        else if (!html::EqualsNoCase(run, u"&nbsp;"sv))
            writeText(run);
        writeTag(text::Mid(piece, open, close + 1 - open));
        position = close + 1;
        if (++tags_ % kTagsPerProgressCheck == 0 && pacer_.due())
            pacer_.showAndLetEventsRunWhenDue([&] { return ScanningCaption(int64_t(offset_) + position, total_); });
    }
    offset_ += piece.size();
}

// The first run of a piece goes on from the text the pieces before left after their last
// tag, already written: the run as a whole is that text and this one.
void HtmlScanner::writeFirstRun(std::u16string_view run)
{
    constexpr std::u16string_view nbsp = u"&nbsp;"sv;
    if (carried_ + run.size() == nbsp.size()) {
        const std::u16string_view before(out().data() + out().size() - carried_, carried_);
        if (html::EqualsNoCase(before, nbsp.substr(0, carried_)) && html::EqualsNoCase(run, nbsp.substr(carried_))) {
            out().resize(out().size() - carried_);
            return;
        }
    }
    writeText(run);
}

void HtmlScanner::writeTag(std::u16string_view tag)
{
    const HtmlTagRule rule = ClassifyTagName(TagName(tag));
    // Every kind that reads attributes (images, links, options, frames) may name an anchor.
    if (rule.mayNameAnchor)
        ParseAttributes(tag, attributes_);
    switch (rule.kind) {
    case HtmlTagKind::Ignored: break;
    case HtmlTagKind::LineBreak: out().append(u"\r\n"sv); break;
    case HtmlTagKind::HighlightOn: out().append(u"\\\\B"sv); break;
    case HtmlTagKind::HighlightOff: out().append(u"\\\\E"sv); break;
    case HtmlTagKind::FontOn: out().append(u"\\\\O"sv); break;
    case HtmlTagKind::FontOff: out().append(u"\\\\N"sv); break;
    case HtmlTagKind::CellEnd: out().push_back(u' '); break;
    case HtmlTagKind::Rule: out().append(u"\r\n----------------\r\n\r\n"sv); break;
    case HtmlTagKind::Image: writeImage(); break;
    case HtmlTagKind::Link: writeLink(attributes_.find(u"href"sv)); break;
    case HtmlTagKind::OptionLink: writeLink(attributes_.find(u"value"sv)); break;
    case HtmlTagKind::Frame: writeFrame(); break;
    }
    if (rule.mayNameAnchor)
        writeAnchor();
}

// Images and frames read their attributes from the lower-cased tag: only A-Z change, so the
// values of the tag as written, lowered, are the same.
void HtmlScanner::writeImage()
{
    if (const std::u16string* alt = attributes_.find(u"alt"sv)) {
        out().append(u"≪"sv).append(html::AsciiLowered(*alt)).append(u"≫"sv);
        if (!alt->empty())
            return;
    }
    if (const std::u16string* src = attributes_.find(u"src"sv)) {
        const std::u16string file = html::AsciiLowered(text::Mid(AfterLastSlash(*src), 0, 6));
        out().append(u"≪"sv).append(file).append(u"≫"sv);
        if (!src->empty())
            return;
    }
    out().append(u"≪絵≫"sv);
}

void HtmlScanner::writeLink(const std::u16string* target)
{
    if (!target)
        return;
    const ResolvedLink resolved = ResolveLink(*target, page_);
    const std::u16string digits = LinkDigits(linkNumber_);
    AppendLinkMarker(out(), digits);
    AppendUrlListEntry(result_.urlList, digits, resolved.front, resolved.back);
    ++linkNumber_;
}

void HtmlScanner::writeFrame()
{
    const std::u16string* src = attributes_.find(u"src"sv);
    if (!src)
        return;
    const std::u16string target = html::AsciiLowered(*src);
    writeLink(&target);
    if (const std::u16string* name = attributes_.find(u"name"sv))
        out().append(u"<"sv).append(html::AsciiLowered(AfterLastSlash(*name))).append(u">"sv);
}

void HtmlScanner::writeAnchor()
{
    if (const std::u16string* name = attributes_.find(u"name"sv))
        out().append(u"TagID\\\\{"sv).append(*name).append(u"}"sv);
}

} // namespace

HtmlScanResult ScanPreparedText(std::u16string_view lead, std::u16string_view body, ConversionPage& page,
                                ConversionPacer& pacer)
{
    HtmlScanner scanner(lead.size() + body.size(), page, pacer);
    scanner.scan(lead);
    scanner.scan(body);
    return scanner.take();
}
