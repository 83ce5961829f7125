#pragma once
// Bytes of unknown encoding (a file opened from the desktop or the command line, a file
// dropped on the viewer, the command-line layout's input) turned into text. The encoding is
// found, not assumed, in this order:
//   1. a byte-order mark: UTF-8, UTF-16 LE or BE;
//   2. UTF-16 without a mark: zero bytes, which no text in an 8-bit encoding holds, and
//      code units that are all text (no stray surrogates, no control codes);
//   3. ISO-2022-JP: seven-bit bytes with a JIS escape (it would pass as UTF-8 otherwise);
//   4. strict UTF-8;
//   5. the charset detector for Shift_JIS (read as code page 932) and EUC-JP, taken only
//      at kDetectorConfidence or more (it answers 10 when the text gives it no evidence);
//   6. otherwise code page 932, unless 932 cannot read the bytes and EUC-JP reads them
//      whole (a short EUC-JP text the detector had too little of).
// Bytes no step can read become U+FFFD and the result says so: nothing is dropped unseen.
#include <QByteArrayView>
#include <QString>

namespace codec {

// The detector's confidence (0..100) at which its answer is taken.
inline constexpr int kDetectorConfidence = 50;

struct FoundText {
    QString text;     // every line break CR LF
    QString encoding; // "UTF-8", "UTF-16LE", "UTF-16BE", "ISO-2022-JP", "Shift_JIS", "EUC-JP"
    bool lossy = false; // bytes that could not be read became U+FFFD
};

FoundText DecodeUnknownBytes(QByteArrayView bytes);

// The status line's note on a decoding: its encoding, and the lost bytes when there were.
QString DecodingNote(const FoundText& found);

} // namespace codec
