/*
 * Writes link numbers as four digits, along with the inline link markers and the URL list entries
 * that carry them.
 */
#include "convert/LinkList.h"

#include <algorithm>

#include "convert/DecimalText.h"

using namespace std::string_view_literals;

std::u16string LinkDigits(int32_t number)
{
    if (number >= 0) { // every link number: written straight, the last four digits
        std::u16string digits(4, u'0');
        for (int i = 3; i >= 0; --i, number /= 10)
            digits[size_t(i)] = char16_t(u'0' + number % 10);
        return digits;
    }
    // Negative numbers take the last four characters of the zero-padded decimal text.
    const std::u16string digits = u"0000" + DecimalText(number);
    return digits.substr(digits.size() - 4);
}

void AppendLinkMarker(std::u16string& out, std::u16string_view digits)
{
    out.append(u"URL\\\\{"sv);
    out.append(digits);
    out.append(u"} "sv);
}

void AppendUrlListEntry(std::u16string& list, std::u16string_view digits, std::u16string_view targetFront,
                        std::u16string_view targetBack)
{
    constexpr std::u16string_view head = u"URLList\\\\{"sv;
    constexpr std::u16string_view tail = u"}\r\n"sv;
    const size_t at = list.size();
    // One resize covers the whole entry, and the 1 is the ":", so the pieces are copied straight
    // into place without a reallocation between appends.
    list.resize(at + head.size() + digits.size() + 1 + targetFront.size() + targetBack.size() + tail.size());
    char16_t* w = list.data() + at;
    for (std::u16string_view piece : {head, digits, std::u16string_view(u":"sv), targetFront, targetBack, tail})
        w = std::copy(piece.begin(), piece.end(), w);
}
