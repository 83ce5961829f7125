#include "convert/HtmlToMarkedText.h"

#include <utility>

#include "convert/HtmlEntities.h"
#include "convert/HtmlPreprocessing.h"
#include "convert/HtmlScan.h"
#include "convert/LinkList.h"
#include "convert/SourceBreaks.h"
#include "convert/TextSearch.h"

namespace {

// The first line of every page: link 0001 to the requested address, shown as "：(URL)".
std::u16string RequestLinkLine(std::u16string_view requestUrl)
{
    std::u16string line = u"<a href=\"";
    line.append(requestUrl).append(u"\" >：(").append(requestUrl).append(u")</a>\r\n");
    return line;
}

// The text the scan runs over: the request link, the title line, then the page with its
// preformatted elements kept, scripts removed and source line ends made blanks or dropped;
// the title line goes through the same steps. The request link and, when it is plain, the
// title line are kept apart as the lead: none of the steps reaches from the page into a
// title line without "<" (its only tag is its closing "<BR>", which ends every look across
// it) or back, so the page is prepared where it stands, without moving behind them.
struct PreparedText {
    std::u16string lead;
    std::u16string body;
    size_t size() const { return lead.size() + body.size(); }
};

PreparedText PrepareText(std::u16string body, ConversionPage& page, ConversionPacer& pacer)
{
    std::u16string titleLine = u"タイトル:" + page.PageTitle + u"<BR>";
    const bool titleApart = page.PageTitle.find(u'<') == std::u16string::npos;
    if (!titleApart)
        PrependInPlace(body, titleLine);
    const size_t titled = body.size() + (titleApart ? titleLine.size() : 0);
    page.PageTextLength = double(titled);
    pacer.show(PreprocessingCaption(int64_t(titled)));
    KeepPreformatted(body, u"pre", &pacer);
    KeepPreformatted(body, u"textarea", &pacer);
    RemoveElement(body, u"script", &pacer);
    CollapseSourceBreaks(body);
    std::u16string lead = RequestLinkLine(page.PageRequestUrl);
    if (titleApart) {
        CollapseSourceBreaks(titleLine);
        lead.append(titleLine);
    }
    return {std::move(lead), std::move(body)};
}

} // namespace

void ConvertHtmlToText(std::u16string& t, ConversionPage& page, const ProgressCallbacks& progress)
{
    if (t.empty())
        t = kNoDataText;
    ConversionPacer pacer(progress);
    PreparedText prepared = PrepareText(std::exchange(t, std::u16string()), page, pacer);
    page.PageTextLength = double(prepared.size());
    HtmlScanResult scan = ScanPreparedText(prepared.lead, prepared.body, page, pacer);
    pacer.show(FinishedCaption(int64_t(prepared.size())));
    prepared = PreparedText();

    scan.text.append(scan.urlList);
    scan.urlList = std::u16string();
    DecodeFourEntities(scan.text);
    t = std::move(scan.text);
}

std::u16string ClipboardPlainText(std::u16string_view markedText)
{
    std::u16string plain(markedText);
    for (std::u16string_view marker : {u"\\\\B", u"\\\\E", u"\\\\O", u"\\\\N"})
        text::ReplaceAll(plain, marker, u"");
    text::ReplaceAll(plain, u"URL\\\\{", u"URL{");
    text::ReplaceAll(plain, u"TagID\\\\{", u"タグ{");
    const Pos list = text::Find(plain, kUrlListHeading);
    if (list >= 0)
        plain.resize(size_t(list));
    return plain;
}
