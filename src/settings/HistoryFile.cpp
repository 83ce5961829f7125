#include "settings/HistoryFile.h"

#include <QtEndian>
#include <array>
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

// Reads from a byte range without ever passing its end; every read says whether it held.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes) : b_(bytes) {}

    std::optional<quint32> u16() { return fixed<quint16>(); }
    std::optional<quint32> u32() { return fixed<quint32>(); }
    std::optional<QByteArrayView> take(quint64 n)
    {
        if (n > quint64(b_.size() - at_))
            return std::nullopt;
        const QByteArrayView v = b_.sliced(at_, qsizetype(n));
        at_ += qsizetype(n);
        return v;
    }

private:
    template <typename T> std::optional<quint32> fixed()
    {
        const std::optional<QByteArrayView> v = take(sizeof(T));
        if (!v)
            return std::nullopt;
        return quint32(qFromLittleEndian<T>(v->data()));
    }

    QByteArrayView b_;
    qsizetype at_ = 0;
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
    if (take(PageHistory::kCurrent)) {
        bool back = true;
        bool forward = true;
        for (int d = 1; back || forward; ++d) {
            back = back && take(PageHistory::kCurrent + d);
            forward = forward && take(PageHistory::kCurrent - d);
        }
    }
    for (QByteArray& r : kept)
        if (r.isEmpty())
            r = empty;
    return kept;
}

// One record as it lies in the bytes, its texts not yet decoded.
struct RawText {
    QByteArrayView bytes;
    bool utf8 = false;
    QString decoded() const { return utf8 ? QString::fromUtf8(bytes) : codec::DecodeCp932(bytes); }
    // The fewest UTF-16 code units the bytes can decode to.
    qint64 leastUnits() const { return utf8 ? (bytes.size() + 2) / 3 : (bytes.size() + 1) / 2; }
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
    HistoryRecord decoded() const
    {
        return {texts[0].decoded(), texts[1].decoded(), texts[2].decoded(), texts[3].decoded(),
                ReadPosition,       texts[4].decoded(), texts[5].decoded()};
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
    const std::optional<QByteArrayView> bytes = in.take(*n);
    if (!bytes)
        return std::nullopt;
    return RawText{*bytes, *count == kUtf8Escape};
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
int DecodeRecords(QByteArrayView bytes, PageHistory& history, qint64 maxMemory)
{
    ByteReader in(bytes);
    std::array<RawRecord, PageHistory::kSlots> raw;
    int wholeRecords = 0;
    while (wholeRecords < PageHistory::kSlots && ReadRawRecord(in, raw[size_t(wholeRecords)]))
        ++wholeRecords;
    for (int s = wholeRecords; s < PageHistory::kSlots; ++s)
        raw[size_t(s)] = RawRecord{};
    for (int s = 0; s < PageHistory::kSlots; ++s)
        StoreRecord(history, s, HistoryRecord{});
    StoreRecord(history, PageHistory::kCurrent, raw[PageHistory::kCurrent].decoded());
    qint64 used = HistorySlotBytes(history, PageHistory::kCurrent);
    KeptHistorySlots([&](int s) {
        if (used + raw[size_t(s)].leastMemory() > maxMemory)
            return false;
        StoreRecord(history, s, raw[size_t(s)].decoded());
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
    DecodeRecords(bytes, history, maxMemory);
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
    const filestore::ReadResult read = filestore::ReadRegularFile(path, kMaxHistoryBytes);
    using S = filestore::ReadResult::Status;
    const int records =
        DecodeRecords(read.ok() ? QByteArrayView(read.bytes) : QByteArrayView(), history, kMaxHistoryMemoryBytes);
    const bool whole = read.ok() && (read.bytes.isEmpty() || records == PageHistory::kSlots);
    if (whole || read.status == S::Missing)
        return std::nullopt;
    // A file that cannot be read whole is kept aside before the next save replaces it.
    const QString why = read.ok() ? QStringLiteral("途中で切れているか壊れています。") : filestore::ReadProblem(read);
    if (read.status != S::NotRegularFile && filestore::KeepAsBad(path, true))
        return FileProblem{FileName(), why + QStringLiteral(" 元のファイルは rireki.dat.bad に残しました。")};
    return FileProblem{FileName(), why};
}
