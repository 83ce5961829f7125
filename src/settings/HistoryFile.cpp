#include "settings/HistoryFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <array>
#include <cstring>
#include <functional>
#include <optional>

#include "core/Codec.h"
#include "core/FileStore.h"
#include "state/HistoryMemory.h"

namespace {

constexpr quint16 kMaxPlainCount = 0xFFFD;
constexpr quint16 kUtf8Escape = 0xFFFE;
constexpr quint16 kLongEscape = 0xFFFF;

QString FileName() { return QStringLiteral("rireki.dat"); }

void PutU16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void PutU32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void PutText(QByteArray& out, const QString& text)
{
    if (std::optional<QByteArray> cp932 = codec::EncodeCp932(text)) {
        if (cp932->size() <= kMaxPlainCount) {
            PutU16(out, quint16(cp932->size()));
        } else {
            PutU16(out, kLongEscape);
            PutU32(out, quint32(cp932->size()));
        }
        out += *cp932;
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    PutU16(out, kUtf8Escape);
    PutU32(out, quint32(utf8.size()));
    out += utf8;
}

void PutRecord(QByteArray& out, const HistoryRecord& r)
{
    PutText(out, r.PageUrl);
    PutText(out, r.PageStartList);
    PutText(out, r.CurrentText);
    PutText(out, r.PageHtml);
    PutU32(out, quint32(r.ReadPosition));
    PutText(out, r.PageRequestUrl);
    PutText(out, r.PageTitle);
}

// Where the records lie: the bytes in memory, or the file itself, read piece by piece so that
// the slots the memory bound leaves out are never read at all.
struct ByteSource {
    qint64 size = 0;
    std::function<bool(qint64 at, char* out, qint64 n)> readAt; // false when the bytes could not be had

    static ByteSource of(QByteArrayView bytes)
    {
        return {bytes.size(), [bytes](qint64 at, char* out, qint64 n) {
                    std::memcpy(out, bytes.data() + at, size_t(n));
                    return true;
                }};
    }
    std::optional<QByteArray> bytes(qint64 at, qint64 n) const
    {
        QByteArray out(qsizetype(n), Qt::Uninitialized);
        if (n > 0 && !readAt(at, out.data(), n))
            return std::nullopt;
        return out;
    }
};

// Walks a source without ever passing its end; every read says whether it held.
class ByteReader {
public:
    explicit ByteReader(const ByteSource& source) : source_(source) {}

    std::optional<quint32> u16() { return fixed<quint16>(); }
    std::optional<quint32> u32() { return fixed<quint32>(); }
    // Steps over n bytes; where they began, or nothing when the source ends first.
    std::optional<qint64> skip(quint64 n)
    {
        if (n > quint64(source_.size - at_))
            return std::nullopt;
        const qint64 start = at_;
        at_ += qint64(n);
        return start;
    }

private:
    template <typename T> std::optional<quint32> fixed()
    {
        char b[sizeof(T)];
        const std::optional<qint64> at = skip(sizeof(T));
        if (!at || !source_.readAt(*at, b, sizeof(T)))
            return std::nullopt;
        return quint32(qFromLittleEndian<T>(b));
    }

    const ByteSource& source_;
    qint64 at_ = 0;
};

bool ReadInt(ByteReader& in, int32_t& out)
{
    const std::optional<quint32> v = in.u32();
    if (v)
        out = int32_t(*v);
    return v.has_value();
}

HistoryRecord RecordOf(const PageHistory& h, int s)
{
    return {h.PageUrl[s], h.PageStartList[s], h.CurrentText[s], h.PageHtml[s],
            h.ReadPosition[s], h.PageRequestUrl[s], h.PageTitle[s]};
}

void StoreRecord(PageHistory& h, int s, HistoryRecord r)
{
    h.PageUrl[s] = std::move(r.PageUrl);
    h.PageStartList[s] = std::move(r.PageStartList);
    h.CurrentText[s] = std::move(r.CurrentText);
    h.PageHtml[s] = std::move(r.PageHtml);
    h.ReadPosition[s] = r.ReadPosition;
    h.PageRequestUrl[s] = std::move(r.PageRequestUrl);
    h.PageTitle[s] = std::move(r.PageTitle);
}

// The records of the unbroken run of occupied slots around slot 30, grown one slot at a time
// on alternate sides while the file stays within its cap (a file the reader could not read
// back would cost the whole history at the next start).
std::array<QByteArray, PageHistory::kSlots> KeptRecords(const PageHistory& history, qint64 maxBytes)
{
    std::array<QByteArray, PageHistory::kSlots> kept;
    const QByteArray empty = [] {
        QByteArray e;
        PutRecord(e, HistoryRecord{});
        return e;
    }();
    qint64 total = qint64(empty.size()) * PageHistory::kSlots;
    auto take = [&](int s) {
        if (s < 0 || s >= PageHistory::kSlots || !history.occupied(s))
            return false;
        QByteArray r;
        PutRecord(r, RecordOf(history, s));
        if (total - empty.size() + r.size() > maxBytes)
            return false;
        total += r.size() - empty.size();
        kept[size_t(s)] = std::move(r);
        return true;
    };
    if (take(PageHistory::kCurrent))
        KeptHistorySlots(take);
    for (QByteArray& r : kept)
        if (r.isEmpty())
            r = empty;
    return kept;
}

// One record as it lies in the source, its texts not yet read.
struct RawText {
    qint64 at = 0;
    qint64 length = 0;
    bool utf8 = false;
    QString decoded(const ByteSource& source) const
    {
        const std::optional<QByteArray> bytes = source.bytes(at, length);
        if (!bytes)
            return {};
        return utf8 ? QString::fromUtf8(*bytes) : codec::DecodeCp932(*bytes);
    }
    // The fewest UTF-16 code units the bytes can decode to.
    qint64 leastUnits() const { return utf8 ? (length + 2) / 3 : (length + 1) / 2; }
};

struct RawRecord {
    std::array<RawText, 6> texts; // PageUrl, PageStartList, CurrentText, PageHtml, PageRequestUrl, PageTitle
    int32_t ReadPosition = 0;

    qint64 leastMemory() const
    {
        qint64 units = 0;
        for (const RawText& t : texts)
            units += t.leastUnits();
        return 2 * units;
    }
    HistoryRecord decoded(const ByteSource& source) const
    {
        return {texts[0].decoded(source), texts[1].decoded(source), texts[2].decoded(source),
                texts[3].decoded(source), ReadPosition, texts[4].decoded(source), texts[5].decoded(source)};
    }
};

std::optional<RawText> ReadRawText(ByteReader& in)
{
    const std::optional<quint32> count = in.u16();
    if (!count)
        return std::nullopt;
    const bool escaped = *count == kUtf8Escape || *count == kLongEscape;
    const std::optional<quint32> n = escaped ? in.u32() : count;
    if (!n)
        return std::nullopt;
    const std::optional<qint64> at = in.skip(*n);
    if (!at)
        return std::nullopt;
    return RawText{*at, qint64(*n), *count == kUtf8Escape};
}

// False when the bytes end inside the record.
bool ReadRawRecord(ByteReader& in, RawRecord& r)
{
    auto text = [&in](RawText& out) {
        const std::optional<RawText> t = ReadRawText(in);
        if (t)
            out = *t;
        return t.has_value();
    };
    return text(r.texts[0]) && text(r.texts[1]) && text(r.texts[2]) && text(r.texts[3])
        && ReadInt(in, r.ReadPosition) && text(r.texts[4]) && text(r.texts[5]);
}

// Loads every slot; returns how many records the bytes held whole. Only what the memory
// bound keeps is decoded: a slot that cannot fit is never turned into text.
int DecodeRecords(const ByteSource& source, PageHistory& history, qint64 maxMemory)
{
    ByteReader in(source);
    std::array<RawRecord, PageHistory::kSlots> raw;
    int wholeRecords = 0;
    while (wholeRecords < PageHistory::kSlots && ReadRawRecord(in, raw[size_t(wholeRecords)]))
        ++wholeRecords;
    for (int s = wholeRecords; s < PageHistory::kSlots; ++s)
        raw[size_t(s)] = RawRecord{};
    for (int s = 0; s < PageHistory::kSlots; ++s)
        StoreRecord(history, s, HistoryRecord{});
    StoreRecord(history, PageHistory::kCurrent, raw[PageHistory::kCurrent].decoded(source));
    qint64 used = HistorySlotBytes(history, PageHistory::kCurrent);
    KeptHistorySlots([&](int s) {
        if (used + raw[size_t(s)].leastMemory() > maxMemory)
            return false;
        StoreRecord(history, s, raw[size_t(s)].decoded(source));
        const qint64 slot = HistorySlotBytes(history, s);
        if (used + slot > maxMemory) {
            history.clearSlot(s);
            return false;
        }
        used += slot;
        return true;
    });
    return wholeRecords;
}

} // namespace

QByteArray EncodeHistory(const PageHistory& history, qint64 maxBytes)
{
    QByteArray out;
    for (const QByteArray& r : KeptRecords(history, maxBytes))
        out += r;
    return out;
}

void DecodeHistory(QByteArrayView bytes, PageHistory& history, qint64 maxMemory)
{
    DecodeRecords(ByteSource::of(bytes), history, maxMemory);
}

bool SaveHistory(const ProgramPaths& paths, const PageHistory& history)
{
    return !SaveHistoryChecked(paths, history);
}

std::optional<FileProblem> SaveHistoryChecked(const ProgramPaths& paths, const PageHistory& history)
{
    QString reason;
    if (filestore::ReplaceFile(paths.dataFile(FileName()), EncodeHistory(history), &reason))
        return std::nullopt;
    return FileProblem{FileName(), reason};
}

void LoadHistory(const ProgramPaths& paths, PageHistory& history) { LoadHistoryChecked(paths, history); }

std::optional<FileProblem> LoadHistoryChecked(const ProgramPaths& paths, PageHistory& history)
{
    const QString path = paths.dataFile(FileName());
    filestore::TouchFile(path);
    // Checked as a whole-file read would be, but read in place: only the records kept.
    using S = filestore::ReadResult::Status;
    filestore::ReadResult read;
    read.cap = kMaxHistoryBytes;
    QFile file;
    read.status = filestore::OpenRegularFile(path, kMaxHistoryBytes, file, QIODevice::ReadOnly | QIODevice::Unbuffered);
    ByteSource source;
    if (read.ok()) {
        source.size = file.size();
        source.readAt = [&file](qint64 at, char* out, qint64 n) { return file.seek(at) && file.read(out, n) == n; };
    }
    const int records = DecodeRecords(source, history, kMaxHistoryMemoryBytes);
    const bool whole = read.ok() && (source.size == 0 || records == PageHistory::kSlots);
    if (whole || read.status == S::Missing)
        return std::nullopt;
    file.close();
    // A file that cannot be read whole is kept aside before the next save replaces it.
    const QString why = read.ok() ? QStringLiteral("途中で切れているか壊れています。") : filestore::ReadProblem(read);
    if (read.status != S::NotRegularFile && filestore::KeepAsBad(path, true))
        return FileProblem{FileName(), why + QStringLiteral(" 元のファイルは rireki.dat.bad に残しました。")};
    return FileProblem{FileName(), why};
}
