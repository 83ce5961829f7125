#pragma once
// How wide a character is in East Asian typesetting, as far as joining source lines needs it:
// Japanese and Chinese text runs on across a line end without a blank, other scripts put a
// blank there.

enum class CharWidthClass {
    Wide,      // kanji, kana, full-width and half-width forms (Hangul excluded: it spaces words)
    NearWide,  // punctuation and symbols of ambiguous width that Japanese text uses (※, ○, →, ①)
    Other,
};

CharWidthClass WidthClassOf(char32_t c);

// Whether a line end between these two characters is dropped rather than made a blank.
inline bool JoinsWithoutBlank(CharWidthClass before, CharWidthClass after)
{
    using W = CharWidthClass;
    return (before == W::Wide && after != W::Other) || (after == W::Wide && before != W::Other);
}
