#include "convert/SourceBreaks.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "convert/EastAsianWidth.h"
#include "convert/HtmlAsciiMatch.h"
#include "convert/HtmlTagTable.h"

using namespace std::string_view_literals;

namespace {

bool IsOrdinary(char16_t c) { return c >= 0x10 && c != u'<' && c != u'>'; }

#if defined(__SSE2__)
// The mask of the units of v that are not ordinary, two bits a unit.
int SpecialMask(__m128i v)
{
    const __m128i open = _mm_set1_epi16(u'<');
    const __m128i close = _mm_set1_epi16(u'>');
    const __m128i control = _mm_set1_epi16(0x0F);
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, open), _mm_cmpeq_epi16(v, close)),
                                         _mm_cmpeq_epi16(_mm_subs_epu16(v, control), _mm_setzero_si128()));
    return _mm_movemask_epi8(special);
}
#endif

// Past the characters that change nothing here: all but control characters, "<" and ">".
// Eight at a time where the processor can: between tags they are most of a page.
const char16_t* PastOrdinary(const char16_t* r, const char16_t* end)
{
#if defined(__SSE2__)
    for (; end - r >= 8; r += 8) {
        if (const int mask = SpecialMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r))))
            return r + (__builtin_ctz(unsigned(mask)) >> 1);
    }
#endif
    while (r < end && IsOrdinary(*r))
        ++r;
    return r;
}

// As PastOrdinary, copying the characters passed down to w as it goes. Whole blocks of eight
// are stored, so w must stay at least eight units behind r: what the stores write beyond
// the characters passed lies below r, already read, and is written over later.
void CopyPastOrdinary(const char16_t*& r, char16_t*& w, const char16_t* end)
{
#if defined(__SSE2__)
    for (; end - r >= 8; r += 8, w += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w), v);
        if (const int mask = SpecialMask(v)) {
            const int passed = __builtin_ctz(unsigned(mask)) >> 1;
            r += passed;
            w += passed;
            return;
        }
    }
#endif
    while (r < end && IsOrdinary(*r))
        *w++ = *r++;
}

// What stands on one side of a source line end, once the tags it may look through are passed.
enum class Side {
    Edge,     // a blank, a line break, the start or the end of the text
    Wide,
    NearWide,
    Other,
};

Side SideOf(CharWidthClass width)
{
    switch (width) {
    case CharWidthClass::Wide: return Side::Wide;
    case CharWidthClass::NearWide: return Side::NearWide;
    case CharWidthClass::Other: break;
    }
    return Side::Other;
}

CharWidthClass WidthOf(Side side)
{
    return side == Side::Wide ? CharWidthClass::Wide
                              : (side == Side::NearWide ? CharWidthClass::NearWide : CharWidthClass::Other);
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
char32_t CodePoint(char16_t high, char16_t low) { return 0x10000 + ((char32_t(high) - 0xD800) << 10) + (low - 0xDC00); }

// The characters a source line end is made of, outside and inside tags alike.
bool IsBreakStart(const char16_t* at, const char16_t* end)
{
    return *at == u'\r' || *at == u'\t' || (*at == 0x0F && at + 1 < end && at[1] == 0x14);
}
// Past one break character (CR LF, the 15-20 pair and a lone CR or TAB).
const char16_t* PastBreak(const char16_t* at, const char16_t* end)
{
    const bool pair = (*at == u'\r' && at + 1 < end && at[1] == u'\n') || *at == 0x0F;
    return at + (pair ? 2 : 1);
}

// Where a line-break tag ("<br>", "<br/>", "<br  />", any case) ends just before `end`,
// looking no further back than `from`; -1 when the text does not end so.
const char16_t* BreakTagEnding(const char16_t* from, const char16_t* end)
{
    const char16_t* at = end - 1; // the ">"
    if (at - from < 3)
        return nullptr;
    if (at[-1] == u'/') {
        at -= 2;
        while (at >= from && *at == u' ')
            --at;
        ++at;
    }
    if (at - from < 3 || at[-3] != u'<' || html::AsciiLower(at[-2]) != u'b' || html::AsciiLower(at[-1]) != u'r')
        return nullptr;
    return at - 3;
}

enum class TagEffect {
    LooksThrough, // writes nothing or only a marker
    LineEnd,      // a line break, a rule or the blank after a cell
    Text,         // writes text of its own (an image's name)
};

// The effect of a tag as the scan will read it: `tag` runs from "<" through ">", or is the
// start of a longer tag (then it does not end in ">").
TagEffect EffectOf(std::u16string_view tag)
{
    if (!tag.empty() && tag.back() == u'>' && BreakTagEnding(tag.data(), tag.data() + tag.size()) == tag.data())
        return TagEffect::LineEnd;
    // The name runs to the first blank, or is the whole tag but its ">". A blank further in
    // than one past the longest name of the table, or none in a longer tag, makes a name
    // longer than any the table holds.
    const size_t look = std::min(tag.size(), kLongestTagName + 2);
    size_t blank = 0;
    while (blank < look && tag[blank] != u' ')
        ++blank;
    std::u16string_view name;
    if (blank < look)
        name = tag.substr(0, blank);
    else if (tag.size() <= look && !tag.empty() && tag.back() == u'>')
        name = tag.substr(0, tag.size() - 1);
    else
        return TagEffect::LooksThrough; // a name longer than any the table holds
    switch (ClassifyTagName(name).kind) {
    case HtmlTagKind::LineBreak:
    case HtmlTagKind::Rule:
    case HtmlTagKind::CellEnd: return TagEffect::LineEnd;
    case HtmlTagKind::Image: return TagEffect::Text;
    default: return TagEffect::LooksThrough;
    }
}

class BreakCollapser {
public:
    BreakCollapser(char16_t* begin, char16_t* end)
        : begin_(begin), end_(end), r_(begin_), w_(begin_), textFrom_(begin_)
    {
        const std::u16string_view text(begin, size_t(end - begin));
        const Pos close = text::FindLast(text, u'>', text::Size(text) - 1);
        lastClose_ = close < 0 ? nullptr : begin_ + close;
    }

    // The length of the collapsed text.
    size_t run()
    {
        while (r_ < end_) {
            copyOrdinaryRun();
            if (r_ < end_)
                handleSpecial();
        }
        return size_t(w_ - begin_);
    }

private:
    // Ordinary characters move in one piece; only control characters, "<" and ">" can
    // start a change.
    void copyOrdinaryRun()
    {
        if (r_ - w_ >= 8) {
            CopyPastOrdinary(r_, w_, end_);
            return;
        }
        const char16_t* const run = r_;
        r_ = PastOrdinary(r_, end_);
        if (w_ != run)
            std::memmove(w_, run, size_t(r_ - run) * sizeof(char16_t));
        w_ += r_ - run;
    }

    void handleSpecial()
    {
        if (IsBreakStart(r_, end_)) {
            if (inTag_) {
                r_ = PastBreak(r_, end_);
            } else {
                collapseBreakRun();
            }
            return;
        }
        const char16_t c = *r_++;
        if (c == u'<' && !inTag_ && lastClose_ && r_ - 1 < lastClose_)
            openTag();
        *w_++ = c;
        if (c == u'>' && inTag_)
            closeTag();
    }

    void openTag()
    {
        if (w_ != textFrom_) {
            before_ = textSide();
            chain_.clear();
        } else if (lastTagEnd_) {
            chain_.push_back(tagStart_); // looked up only if a line end follows the chain
        }
        lastTagEnd_ = nullptr;
        inTag_ = true;
        tagStart_ = w_;
    }

    void closeTag()
    {
        if (const char16_t* br = BreakTagEnding(tagStart_, w_)) {
            w_ = tagStart_ + (br - tagStart_);
            *w_++ = u'\r';
            *w_++ = u'\n';
            if (br != tagStart_)
                return; // a break written inside a tag: the tag goes on to the next ">"
            before_ = Side::Edge;
            chain_.clear();
        } else {
            lastTagEnd_ = w_; // what it writes is looked up only when a line end follows it
        }
        inTag_ = false;
        textFrom_ = w_;
    }

    // Most tags have text after them; the effect of one matters only when nothing does. Of
    // tags standing one after the other with nothing between, the last that writes a line
    // end or text of its own decides, so they are looked up from the last back, and only
    // when a line end follows them.
    void settleLastTags()
    {
        if (!lastTagEnd_)
            return;
        const char16_t* start = tagStart_;
        const char16_t* end = lastTagEnd_;
        for (size_t before = chain_.size();;) {
            const TagEffect effect = EffectOf(std::u16string_view(start, size_t(end - start)));
            if (effect != TagEffect::LooksThrough) {
                before_ = effect == TagEffect::LineEnd ? Side::Edge : Side::Other;
                break;
            }
            if (before == 0)
                break;
            end = start; // the tags of a chain stand back to back
            start = chain_[--before];
        }
        chain_.clear();
        lastTagEnd_ = nullptr;
    }

    void collapseBreakRun()
    {
        while (r_ < end_ && IsBreakStart(r_, end_))
            r_ = PastBreak(r_, end_);
        const Side left = leftSide();
        if (left == Side::Edge)
            return;
        const Side right = rightSide(r_);
        if (right != Side::Edge && !JoinsWithoutBlank(WidthOf(left), WidthOf(right)))
            *w_++ = u' ';
    }

    // What stands before the output's end: the last character written since the last tag,
    // or what stood before that tag when it writes nothing of its own.
    Side leftSide()
    {
        if (w_ == textFrom_) {
            settleLastTags();
            return before_;
        }
        return textSide();
    }

    // The side of the last character written, when text was written since the last tag.
    Side textSide() const
    {
        const char16_t c = w_[-1];
        if (c == u' ' || c == u'\n')
            return Side::Edge;
        if (c == u';' && w_ - textFrom_ >= 6 && html::HasAtNoCase(std::u16string_view(w_ - 6, 6), 0, u"&nbsp;"sv))
            return Side::Edge;
        if (IsLowSurrogate(c) && w_ - textFrom_ >= 2 && IsHighSurrogate(w_[-2]))
            return SideOf(WidthClassOf(CodePoint(w_[-2], c)));
        return SideOf(WidthClassOf(c));
    }

    // What follows in the source from `at` on, looking through tags that write no text.
    Side rightSide(const char16_t* at) const
    {
        while (at < end_) {
            const char16_t c = *at;
            if (c == u' ' || c == u'\n' || IsBreakStart(at, end_))
                return Side::Edge;
            if (c == u'&')
                return html::HasAtNoCase(std::u16string_view(at, size_t(end_ - at)), 0, u"&nbsp;"sv) ? Side::Edge
                                                                                                    : Side::Other;
            if (c != u'<' || !lastClose_ || at >= lastClose_) {
                if (IsHighSurrogate(c) && at + 1 < end_ && IsLowSurrogate(at[1]))
                    return SideOf(WidthClassOf(CodePoint(c, at[1])));
                return SideOf(WidthClassOf(c));
            }
            const char16_t* close = at + 1;
            while (*close != u'>')
                ++close; // stops at lastClose_ at the latest
            switch (EffectOf(TagStart(at, close + 1))) {
            case TagEffect::LineEnd: return Side::Edge;
            case TagEffect::Text: return Side::Other;
            case TagEffect::LooksThrough: break;
            }
            at = close + 1;
        }
        return Side::Edge;
    }

    // The start of the tag [from, to) without the line ends the pass will take out of it:
    // enough to tell its name and whether it is a line break.
    std::u16string_view TagStart(const char16_t* from, const char16_t* to) const
    {
        size_t n = 0;
        for (const char16_t* at = from; at < to && n < kTagStartSize;) {
            if (IsBreakStart(at, to)) {
                at = PastBreak(at, to);
                continue;
            }
            tagStartData_[n++] = *at++;
        }
        return {tagStartData_, n};
    }

    static constexpr size_t kTagStartSize = 24;

    char16_t* const begin_;
    const char16_t* const end_;
    const char16_t* r_;
    char16_t* w_;
    const char16_t* lastClose_ = nullptr; // no "<" after it opens a tag
    bool inTag_ = false;
    char16_t* tagStart_ = nullptr;  // the "<" of the tag being copied
    char16_t* textFrom_;            // where the text written since the last tag begins
    Side before_ = Side::Edge;      // what stands before textFrom_ (once the last tag is settled)
    char16_t* lastTagEnd_ = nullptr; // the last tag, [tagStart_, lastTagEnd_), not yet settled
    std::vector<const char16_t*> chain_; // starts of the unsettled tags before it, back to back
    mutable char16_t tagStartData_[kTagStartSize] = {};
};

} // namespace

void CollapseSourceBreaks(std::u16string& text, size_t from)
{
    from = std::min(from, text.size());
    BreakCollapser collapser(text.data() + from, text.data() + text.size());
    text.resize(from + collapser.run());
}
