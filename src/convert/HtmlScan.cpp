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
    HtmlScanner(std::u16string_view prepared, ConversionPage& page) : page_(page)
    {
        result_.text.reserve(prepared.size() + prepared.size() / 8);
        result_.urlList.assign(kUrlListHeading);
    }

    void writeText(std::u16string_view text) { out().append(text); }
    void writeTag(std::u16string_view tag);
    HtmlScanResult take() { return std::move(result_); }

private:
    void writeImage();
    void writeLink(const std::u16string* target);
    void writeFrame();
    void writeAnchor();
    std::u16string& out() { return result_.text; }

    ConversionPage& page_;
    HtmlScanResult result_;
    TagAttributes attributes_;
    int32_t linkNumber_ = 1;
};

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

HtmlScanResult ScanPreparedText(std::u16string_view prepared, ConversionPage& page, ConversionPacer& pacer)
{
    HtmlScanner scanner(prepared, page);
    const double total = double(prepared.size());
    Pos position = 0;
    for (int tags = 1;; ++tags) {
        const Pos open = html::FindChar(prepared, position, u'<');
        const Pos close = open < 0 ? -1 : html::FindChar(prepared, open + 1, u'>');
        if (close < 0) {
            scanner.writeText(text::Mid(prepared, position));
            break;
        }
        const std::u16string_view run = text::Mid(prepared, position, open - position);
        if (!html::EqualsNoCase(run, u"&nbsp;"sv))
            scanner.writeText(run);
        scanner.writeTag(text::Mid(prepared, open, close + 1 - open));
        position = close + 1;
        if (tags % kTagsPerProgressCheck == 0 && pacer.due())
            pacer.showAndLetEventsRunWhenDue([&] { return ScanningCaption(double(position), total); });
    }
    return scanner.take();
}
