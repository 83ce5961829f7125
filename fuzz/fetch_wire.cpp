// The fetch server's messages as any bytes, cut as they may arrive: the reader of either side
// never reads past what came, never holds more than its bound, and a message it decodes
// encodes back to the same bytes.
#include <cstddef>
#include <cstdint>

#include "FuzzRequire.h"
#include "web/FetchWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // A small bound, so that inputs reach both sides of it.
    fetchwire::MessageReader reader(4096);
    const qsizetype cut = size ? qsizetype(data[0]) % qsizetype(size) : 0;
    reader.Append(bytes.left(cut));
    reader.Append(bytes.mid(cut));
    while (std::optional<QByteArray> message = reader.Take()) {
        Require(message->size() <= 4096);
        if (const std::optional<LoadedPage> page = fetchwire::DecodeAnswer(*message))
            Require(fetchwire::EncodeAnswer(*page).mid(4) == *message);
        if (const std::optional<fetchwire::Request> request = fetchwire::DecodeRequest(*message))
            Require(fetchwire::EncodeRequest(*request).mid(4) == *message);
    }
    return 0;
}
