#include "convert/LinkResolution.h"

#include "convert/HtmlAsciiMatch.h"

using namespace std::string_view_literals;

namespace {

constexpr Pos kMaxRelativeChars = 9999;

bool IsKeptAsWritten(std::u16string_view value)
{
    for (std::u16string_view prefix : {u"#"sv, u"http:"sv, u"https:"sv, u"mailto:"sv, u"ftp:"sv}) {
        if (html::HasAtNoCase(value, 0, prefix))
            return true;
    }
    return false;
}

bool IsSchemeChar(char16_t u, bool first)
{
    const bool letter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    if (first)
        return letter;
    return letter || (u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u == u'.';
}

// "http:" for "http://host/dir/", the scheme with its colon; "http:" when the URL has none.
std::u16string_view SchemeOf(std::u16string_view url)
{
    size_t i = 0;
    while (i < url.size() && IsSchemeChar(url[i], i == 0))
        ++i;
    if (i > 0 && i < url.size() && url[i] == u':')
        return url.substr(0, i + 1);
    return u"http:"sv;
}

void CutBackToFolder(std::u16string& url)
{
    if (!url.ends_with(u'/'))
        url.resize(size_t(text::FindLast(url, u'/', text::Size(url) - 1) + 1));
}

bool IsFileUrl(std::u16string_view url) { return html::HasAtNoCase(url, 0, u"file:"sv); }

bool IsWebUrl(std::u16string_view url)
{
    return html::HasAtNoCase(url, 0, u"http:"sv) || html::HasAtNoCase(url, 0, u"https:"sv);
}

// "http://host/" of "http://host/dir/page.html"; the whole URL and a "/" when it has no path.
std::u16string SiteRootOfWebUrl(std::u16string_view url)
{
    const size_t hostStart = url.find(u"//"sv);
    const size_t slash = hostStart == std::u16string_view::npos ? url.find(u'/') : url.find(u'/', hostStart + 2);
    if (slash == std::u16string_view::npos)
        return std::u16string(url).append(u"/"sv);
    return std::u16string(url.substr(0, slash + 1));
}

// A page that came from the web never links into the user's files, whatever its <base> said
// or a page record stored before said: the base and the page URL fall back to the web address.
void KeepWebPageOffFiles(ConversionPage& page)
{
    if (!IsWebUrl(page.PageRequestUrl))
        return;
    if (IsFileUrl(page.PageBaseUrl))
        page.PageBaseUrl = SiteRootOfWebUrl(page.PageRequestUrl);
    if (IsFileUrl(page.PageUrl))
        page.PageUrl = page.PageRequestUrl.substr(0, page.PageRequestUrl.find(u'#'));
}

} // namespace

ResolvedLink ResolveLink(std::u16string_view value, ConversionPage& page)
{
    // A local page's links to other local files (its own request line among them) stand as
    // written; anywhere else an absolute file: link is only a relative path.
    if (IsKeptAsWritten(value) || (IsFileUrl(value) && IsFileUrl(page.PageRequestUrl)))
        return {value, {}};
    KeepWebPageOffFiles(page);
    if (value.starts_with(u"//"sv))
        return {SchemeOf(page.PageUrl), value};
    CutBackToFolder(page.PageUrl);
    if (value.starts_with(u'/'))
        return {page.PageBaseUrl, text::Mid(value, 1, kMaxRelativeChars)};
    if (value.starts_with(u"./"sv))
        return {page.PageBaseUrl, text::Mid(value, 2, kMaxRelativeChars)};
    return {page.PageUrl, value};
}
