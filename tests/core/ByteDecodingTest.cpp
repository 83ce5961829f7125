// Files of unknown encoding: each read as written, line ends made CR LF, lost bytes shown.
#include <QByteArray>
#include <gtest/gtest.h>

#include "core/ByteDecoding.h"

namespace {

// Builds UTF-16 bytes from the QString's 16-bit code units, little- or big-endian, optionally
// behind a byte-order mark; a character beyond the basic plane such as 𠮷 is already two surrogate
// units in the QString, so it goes out as four bytes.
QByteArray Utf16(const QString& text, bool little, bool bom)
{
    QByteArray out;
    // The mark is FF FE for little-endian and FE FF for big-endian, the first bytes the decoder
    // can recognise the order by.
    if (bom)
        out += little ? "\xFF\xFE" : "\xFE\xFF";
    for (QChar c : text) {
        // hi takes the top eight bits and lo the bottom eight: for U+65E5 hi is 0x65 and lo is
        // 0xE5, so little-endian writes E5 65.
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        // Each byte goes in through a pointer and a length of one, so a zero byte, such as the
        // high byte of 'a', is appended like any other.
        out += little ? QByteArray{&lo, 1} + QByteArray{&hi, 1} : QByteArray{&hi, 1} + QByteArray{&lo, 1};
    }
    return out;
}

// Half-width kana and circled numbers (932 only), LF line ends.
const char kShiftJis[] =
    "\xB1\xB2\xB3\xB4\xB5\x82\xCD\x94\xBC\x8Ap\x83J\x83i\x81" "A\x87@\x87" "A\x87" "B\x82\xCD\x8A\xDB\x90\x94"
    "\x8E\x9A\x81" "B\x0A\x8C\xE1\x94y\x82\xCD\x94L\x82\xC5\x82\xA0\x82\xE9\x81" "B\x96\xBC\x91O\x82\xCD\x82\xDC"
    "\x82\xBE\x96\xB3\x82\xA2\x81" "B\x0A\x82\xC7\x82\xB1\x82\xC5\x90\xB6\x82\xEA\x82\xBD\x82\xA9\x82\xC6\x82\xF1"
    "\x82\xC6\x8C\xA9\x93\x96\x82\xAA\x82\xC2\x82\xA9\x82\xCA\x81" "B\x0A";
// The expected text has CR LF where the bytes end lines with LF, since decoding also rewrites line
// ends.
const char16_t kShiftJisText[] = u"ｱｲｳｴｵは半角カナ、①②③は丸数字。\r\n吾輩は猫である。名前はまだ無い。\r\n"
                                 u"どこで生れたかとんと見当がつかぬ。\r\n";

// Two JIS X 0212 kanji (three bytes each), CR line ends.
const char kEucJp[] =
    "\x8F\xB0\xA1\xA4\xC8\x8F\xE2\xC7\xA4\xCF\xCA\xE4\xBD\xF5\xB4\xC1\xBB\xFA\xA4\xC7\xA4\xB9\xA1\xA3\x0D\xB8\xE3"
    "\xC7\xDA\xA4\xCF\xC7\xAD\xA4\xC7\xA4\xA2\xA4\xEB\xA1\xA3\xCC\xBE\xC1\xB0\xA4\xCF\xA4\xDE\xA4\xC0\xCC\xB5\xA4"
    "\xA4\xA1\xA3\x0D\xA4\xC9\xA4\xB3\xA4\xC7\xC0\xB8\xA4\xEC\xA4\xBF\xA4\xAB\xA4\xC8\xA4\xF3\xA4\xC8\xB8\xAB\xC5"
    "\xF6\xA4\xAC\xA4\xC4\xA4\xAB\xA4\xCC\xA1\xA3\x0D";
// The source ends lines with a lone CR; the decoded text still expects CR LF.
const char16_t kEucJpText[] = u"丂と鄧は補助漢字です。\r\n吾輩は猫である。名前はまだ無い。\r\n"
                              u"どこで生れたかとんと見当がつかぬ。\r\n";

// A mail body: seven bits, CR LF line ends.
const char kIso2022Jp[] =
    "\x1B$B7oL>\x1B(B: \x1B$B2q5D$N$*CN$i$;\x1B(B\x0D\x0A\x0D\x0A\x1B$B3'MM!\x22L@F|$N2q5D$O==;~$+$i$G$9!#\x1B(B"
    "\x0D\x0A\x1B$B$h$m$7$/$*4j$$$7$^$9!#\x1B(B\x0D\x0A";
// The mail already uses CR LF, so its line ends come through unchanged.
const char16_t kIso2022JpText[] = u"件名: 会議のお知らせ\r\n\r\n皆様、明日の会議は十時からです。\r\nよろしくお願いします。\r\n";

} // namespace

// Each case must give its text and encoding name, report no loss, and then get a note that is just
// the encoding name.
TEST(ByteDecoding, EveryEncodingAndLineEndReadsAsWritten)
{
    const QString utf16 = QString::fromUtf16(u"日本語のテキスト\nabc 𠮷\n");
    // Both UTF-16 inputs are built from the LF text, so utf16Crlf is what every UTF-16 case must
    // decode to.
    const QString utf16Crlf = QString::fromUtf16(u"日本語のテキスト\r\nabc 𠮷\r\n");
    const struct {
        const char* what;
        QByteArray bytes;
        QString text;
        const char* encoding;
    } cases[] = {
        {"Shift_JIS", kShiftJis, QString::fromUtf16(kShiftJisText), "Shift_JIS"},
        {"EUC-JP", kEucJp, QString::fromUtf16(kEucJpText), "EUC-JP"},
        {"ISO-2022-JP", kIso2022Jp, QString::fromUtf16(kIso2022JpText), "ISO-2022-JP"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF\xE6\x97\xA5\x0D\x0A", u"日\r\n"_qs, "UTF-8"},
        {"UTF-8, mixed line ends", "a\rb\nc\r\n\xE6\x97\xA5", u"a\r\nb\r\nc\r\n日"_qs, "UTF-8"},
        {"UTF-16LE with a mark", Utf16(utf16, true, true), utf16Crlf, "UTF-16LE"},
        {"UTF-16BE with a mark", Utf16(utf16, false, true), utf16Crlf, "UTF-16BE"},
        {"UTF-16LE without", Utf16(utf16, true, false), utf16Crlf, "UTF-16LE"},
        {"UTF-16BE without", Utf16(utf16, false, false), utf16Crlf, "UTF-16BE"},
        // Too short for the detector: 932 when 932 reads it whole, else EUC-JP when that does.
        {"short 932", "\x93\xFA\x96{", u"日本"_qs, "Shift_JIS"},
        {"short EUC-JP", "\xC6\xFC\xCB\xDC\xB8\xEC", u"日本語"_qs, "EUC-JP"},
        {"one half-width kana", "\xB1", u"ｱ"_qs, "Shift_JIS"},
        {"empty", "", QString(), "UTF-8"},
    };
    for (const auto& c : cases) {
        // The decoder gets only the bytes; the encoding must be found from them alone.
        const codec::FoundText found = codec::DecodeUnknownBytes(c.bytes);
        EXPECT_EQ(found.text, c.text) << c.what;
        EXPECT_EQ(found.encoding, QLatin1String(c.encoding)) << c.what;
        EXPECT_FALSE(found.lossy) << c.what;
        // Without loss the note carries nothing beyond the name.
        EXPECT_EQ(codec::DecodingNote(found), QLatin1String(c.encoding)) << c.what;
    }
}

TEST(ByteDecoding, BytesNoEncodingReadsBecomeReplacementCharactersAndAreReported)
{
    // The third case gives its length, 6, because its bytes contain zeros that would otherwise end
    // the literal early.
    const struct {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        // 0xFF is no 932 lead byte, nor EUC-JP: every other byte still reads.
        {"932 with a stray byte", "\x93\xFA\xFF\x96{", u"日\uFFFD本"_qs},
        {"broken UTF-8 behind a mark", "\xEF\xBB\xBF" "a\xE6\x97", u"a\uFFFD\uFFFD"_qs},
        {"a lone surrogate behind a UTF-16 mark", QByteArray("\xFF\xFE" "a\0\x00\xD8", 6), u"a\uFFFD"_qs},
    };
    for (const auto& c : cases) {
        const codec::FoundText found = codec::DecodeUnknownBytes(c.bytes);
        EXPECT_EQ(found.text, c.text) << c.what;
        // A single unreadable byte or unit is enough to set lossy, even when the rest decodes.
        EXPECT_TRUE(found.lossy) << c.what;
        // A lossy note shows U+FFFD so the user sees that bytes were lost.
        EXPECT_TRUE(codec::DecodingNote(found).contains(QChar::ReplacementCharacter)) << c.what;
    }
}
