// Any bytes handed to the reader to open: decoded without a crash, every line break CR LF,
// no surrogate without its partner, and a decoding that says it lost nothing shows no
// U+FFFD where its encoding has no bytes for one.

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

#include "FuzzRequire.h"
#include "core/ByteDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const codec::FoundText found = codec::DecodeUnknownBytes(QByteArrayView(data, qsizetype(size)));
    Require(!found.encoding.isEmpty());
    const QString& t = found.text;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'\r')
            Require(i + 1 < t.size() && t.at(i + 1) == u'\n');
        if (c == u'\n')
            Require(i > 0 && t.at(i - 1) == u'\r');
        if (c.isHighSurrogate())
            Require(i + 1 < t.size() && t.at(++i).isLowSurrogate());
        else
            Require(!c.isLowSurrogate());
    }
    if (!found.lossy && !found.encoding.startsWith(QLatin1String("UTF")))
        Require(!t.contains(QChar::ReplacementCharacter));
    return 0;
}
