#include "core/ByteDecoding.h"

#include <QStringDecoder>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucsdet.h>

#include <algorithm>
#include <memory>

#include "core/Codec.h"
#include "core/LineBreaks.h"

namespace codec {
namespace {

// The detector reads the start only: its answer does not change past it, its time would.
constexpr qsizetype kDetectorSample = qsizetype(256) << 10;

bool Utf16TextUnit(char16_t u)
{
    if (u < 0x20)
        return u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f';
    return u != 0xFFFE && u != 0xFFFF;
}

char16_t Unit(QByteArrayView bytes, qsizetype i, bool little)
{
    const auto lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
    const auto hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
    return char16_t(hi << 8 | lo);
}

// Text in UTF-16 of this byte order: every unit a text character, surrogates in pairs, and
// at least one unit below U+0100 (the zero byte no 8-bit text holds; a line break will do).
bool ReadsAsUtf16(QByteArrayView bytes, bool little)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return false;
    bool zeroHigh = false;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const char16_t u = Unit(bytes, i, little);
        if (QChar::isHighSurrogate(u)) {
            if (i + 2 >= bytes.size() || !QChar::isLowSurrogate(Unit(bytes, i + 2, little)))
                return false;
            i += 2;
            continue;
        }
        if (QChar::isLowSurrogate(u) || !Utf16TextUnit(u))
            return false;
        zeroHigh = zeroHigh || u < 0x100;
    }
    return zeroHigh;
}

// ISO-2022-JP: seven bits throughout, and an escape into JIS X 0208 (old or new), JIS X
// 0212, the JIS Roman set or half-width katakana.
bool ReadsAsIso2022Jp(QByteArrayView bytes)
{
    if (std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; }))
        return false;
    for (const char* escape : {"\x1B$B", "\x1B$@", "\x1B$(D", "\x1B(J", "\x1B(I"})
        if (bytes.indexOf(QByteArrayView(escape)) >= 0)
            return true;
    return false;
}

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

// ICU puts U+001A for a byte its table leaves out, U+FFFD only for a broken sequence:
// here both become U+FFFD, and the decoding is marked as losing bytes.
void ReplaceAndNote(const void* context, UConverterToUnicodeArgs* args, const char*, int32_t,
                    UConverterCallbackReason reason, UErrorCode* error)
{
    if (reason > UCNV_IRREGULAR) // reset, close, clone: no bytes involved
        return;
    *static_cast<bool*>(const_cast<void*>(context)) = true;
    *error = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

FoundText DecodeWithIcu(QByteArrayView bytes, const char* converter, const QString& encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> conv(ucnv_open(converter, &status));
    if (U_FAILURE(status))
        return {};
    bool lossy = false;
    ucnv_setToUCallBack(conv.get(), ReplaceAndNote, &lossy, nullptr, nullptr, &status);
    // Each of these encodings spends at least one byte per UTF-16 unit.
    QString text(bytes.size() + 1, Qt::Uninitialized);
    const int32_t n = ucnv_toUChars(conv.get(), reinterpret_cast<UChar*>(text.data()), int32_t(text.size()),
                                    bytes.data(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return {};
    text.truncate(n);
    return {std::move(text), encoding, lossy};
}

// Qt's UTF-16 decoder passes a surrogate without its partner through; the text keeps none.
bool ReplaceLoneSurrogates(QString& text)
{
    bool replaced = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
            replaced = true;
        }
    }
    return replaced;
}

FoundText DecodeUtf(QByteArrayView bytes, QStringDecoder::Encoding encoding, const QString& name)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    const bool lossy = ReplaceLoneSurrogates(text) || decoder.hasError();
    return {std::move(text), name, lossy};
}

// The detector's best answer among the Japanese encodings it knows, when it is sure enough.
QString DetectedJapanese(QByteArrayView bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector* detector = ucsdet_open(&status);
    if (U_FAILURE(status))
        return {};
    const std::unique_ptr<UCharsetDetector, void (*)(UCharsetDetector*)> owner(detector, ucsdet_close);
    const QByteArrayView sample = bytes.first(std::min(bytes.size(), kDetectorSample));
    ucsdet_setText(detector, sample.data(), int32_t(sample.size()), &status);
    int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector, &count, &status);
    if (U_FAILURE(status))
        return {};
    for (int32_t i = 0; i < count; ++i) { // best first
        const QString name = QString::fromLatin1(ucsdet_getName(matches[i], &status));
        if (name != QLatin1String("Shift_JIS") && name != QLatin1String("EUC-JP"))
            continue;
        return ucsdet_getConfidence(matches[i], &status) >= kDetectorConfidence ? name : QString();
    }
    return {};
}

FoundText DecodeCp932Found(QByteArrayView bytes)
{
    QString text = DecodeCp932(bytes);
    const bool lossy = text.contains(QChar::ReplacementCharacter); // 932 has no bytes for it
    return {std::move(text), QStringLiteral("Shift_JIS"), lossy};
}

FoundText DecodeEucJp(QByteArrayView bytes) { return DecodeWithIcu(bytes, "EUC-JP", QStringLiteral("EUC-JP")); }

FoundText Detect(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return DecodeUtf(bytes.sliced(3), QStringDecoder::Utf8, QStringLiteral("UTF-8"));
    if (bytes.startsWith("\xFF\xFE"))
        return DecodeUtf(bytes.sliced(2), QStringDecoder::Utf16LE, QStringLiteral("UTF-16LE"));
    if (bytes.startsWith("\xFE\xFF"))
        return DecodeUtf(bytes.sliced(2), QStringDecoder::Utf16BE, QStringLiteral("UTF-16BE"));
    if (ReadsAsUtf16(bytes, true))
        return DecodeUtf(bytes, QStringDecoder::Utf16LE, QStringLiteral("UTF-16LE"));
    if (ReadsAsUtf16(bytes, false))
        return DecodeUtf(bytes, QStringDecoder::Utf16BE, QStringLiteral("UTF-16BE"));
    if (ReadsAsIso2022Jp(bytes))
        return DecodeWithIcu(bytes, "ISO_2022,locale=ja,version=2", QStringLiteral("ISO-2022-JP"));
    if (IsValidUtf8(bytes))
        return DecodeUtf(bytes, QStringDecoder::Utf8, QStringLiteral("UTF-8"));
    const QString detected = DetectedJapanese(bytes);
    if (detected == QLatin1String("EUC-JP"))
        return DecodeEucJp(bytes);
    FoundText cp932 = DecodeCp932Found(bytes);
    if (detected.isEmpty() && cp932.lossy) {
        // EUC-JP passes C1 control bytes through as characters; no text holds them.
        FoundText euc = DecodeEucJp(bytes);
        const bool c1 = std::any_of(euc.text.begin(), euc.text.end(),
                                    [](QChar c) { return c.unicode() >= 0x80 && c.unicode() < 0xA0; });
        if (!euc.encoding.isEmpty() && !euc.lossy && !c1)
            return euc;
    }
    return cp932;
}

} // namespace

FoundText DecodeUnknownBytes(QByteArrayView bytes)
{
    FoundText found = Detect(bytes);
    if (found.encoding.isEmpty()) // a converter ICU could not open: 932 as always
        found = DecodeCp932Found(bytes);
    found.text = ToCrLf(found.text);
    return found;
}

QString DecodingNote(const FoundText& found)
{
    if (!found.lossy)
        return found.encoding;
    return QStringLiteral("%1（読めないバイトは � に置き換え）").arg(found.encoding);
}

} // namespace codec
