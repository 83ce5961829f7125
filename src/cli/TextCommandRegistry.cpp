#include "cli/TextCommand.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "convert/Utf8Decoding.h"

std::map<std::string, TextCommandInfo>& TextCommands()
{
    static std::map<std::string, TextCommandInfo> commands;
    return commands;
}

bool WriteStdoutUtf8(std::u16string_view text)
{
    // Small pieces: the UTF-8 of one takes up to three bytes a unit, written into one buffer
    // that is neither cleared nor grown between pieces.
    constexpr size_t kPiece = 16 * 1024;
    const std::unique_ptr<char[]> piece(new char[(kPiece + 1) * kMaxUtf8PerUnit]);
    bool written = true;
    for (size_t at = 0; at < text.size();) {
        size_t n = std::min(kPiece, text.size() - at);
        // A surrogate pair stays in one piece.
        if (at + n < text.size() && text[at + n - 1] >= 0xD800 && text[at + n - 1] < 0xDC00)
            ++n;
        const size_t bytes = size_t(PutUtf8(text.substr(at, n), piece.get()) - piece.get());
        written = written && std::fwrite(piece.get(), 1, bytes, stdout) == bytes;
        at += n;
    }
    return std::fflush(stdout) == 0 && written;
}

void WriteStderrUtf8(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stderr); }
