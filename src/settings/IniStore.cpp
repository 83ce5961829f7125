/*
 * Keeps Setting.ini parsed in a Loaded record and decides when to read it again and when to write
 * it. Reads go through document(), which reuses the kept parse while the file's stamp (existence,
 * size, times, identity) is unchanged and parses the file again otherwise; inside a Batch it
 * answers from the pending copy instead. Every write goes through a Batch: the outermost one moves
 * the kept parse (or a fresh load) into pending_, writes edit that document, and the outermost
 * Commit calls writeOut. writeOut replaces the file only when something changed and the bytes
 * differ, then keeps the result as the new cache. Load problems become a Loaded state rather than
 * errors, and a file that is too large is moved aside on the first save.
 */
#include "settings/IniStore.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include "core/Codec.h"
#include "core/FileStore.h"
#include "core/Notation.h"
#include "settings/IniDocument.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// The longest start of the text that takes at most maxBytes bytes of 932, never splitting a
// double-byte character or a surrogate pair.
QString CutToBytes(const QString& text, qint64 maxBytes)
{
    // Quick path: a text of at most maxBytes/2 units, or one whose whole byte length fits, comes
    // back without being walked.
    if (text.size() <= maxBytes / 2 || codec::Cp932Length(text) <= maxBytes)
        return text;
    qint64 used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // A high surrogate followed by another unit is measured together with it as one character;
        // a lone one at the end counts alone.
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        used += codec::Cp932Length(QStringView(text).sliced(i, len));
        // Stops before the character that would pass the limit: with maxBytes 5 and three
        // double-byte characters, used goes 2, 4, 6, so i stays at 2.
        if (used > maxBytes)
            break;
        i += len;
    }
    // i counts whole characters only, so the cut never lands inside a pair.
    return text.first(i);
}

// What tells a file apart from the one read before: a replacement gets a new identity, an
// edit in place a new size or time.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    // Stays 0 off Unix, where only existence, size and the two times tell files apart.
    quint64 identity = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const QString& path)
{
    FileStamp s;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.size = st.st_size;
    // Seconds and fraction joined into nanoseconds; the QFileInfo times below are milliseconds
    // scaled to the same unit.
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    // The inode sits in the low bits and the device is shifted into the high ones, so a
    // replacement on another device usually gets another identity.
    s.identity = quint64(st.st_ino) ^ (quint64(st.st_dev) << 32);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return s;
    s.exists = true;
    s.size = info.size();
    s.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    s.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    return s;
}

QString WriteFailureReason(const QString& path, qint64 bytes)
{
    const QStorageInfo volume(QFileInfo(path).absolutePath());
    // With less free space than the file size plus 4096 bytes, the failure is put down to a full
    // disk; an invalid volume or unknown free space gets the general message.
    if (volume.isValid() && volume.bytesAvailable() >= 0 && volume.bytesAvailable() < bytes + 4096)
        return QStringLiteral("ディスクの空き容量が足りないため、設定ファイル %1 を保存できませんでした。"
                              "元のファイルはそのまま残っています。").arg(path);
    return QStringLiteral("設定ファイル %1 を保存できませんでした（書き込みできません）。"
                          "Save フォルダーへの書き込み権限と空き容量を確認してください。"
                          "元のファイルはそのまま残っています。").arg(path);
}

} // namespace

struct IniStore::Loaded {
    enum class State { Missing, Read, TooLarge, Unreadable };
    State state = State::Missing;
    FileStamp stamp;
    QByteArray bytes; // as read: a save that changes nothing writes nothing
    IniDocument doc;
    // Set only when a write really changed the document; while it is false, writeOut writes
    // nothing.
    bool changed = false;
};

IniStore::IniStore(ProgramPaths paths) : paths_(std::move(paths)) {}

IniStore::~IniStore() = default;

QString IniStore::settingsPath() const { return paths_.dataFile(QStringLiteral("Setting.ini")); }

int IniStore::capacity() const
{
    if (IniBufferLength_ <= 0)
        return 0;
    // Ten more than the expected length, capped to int; ReadIniValue cuts to one less, so
    // expectedLength 20 keeps at most 29 bytes.
    return int(std::min<qint64>(qint64(IniBufferLength_) + 10, INT32_MAX));
}

std::unique_ptr<IniStore::Loaded> IniStore::load()
{
    auto loaded = std::make_unique<Loaded>();
    const QString path = settingsPath();
    loaded->stamp = StampOf(path);
    const QFileInfo info(path);
    // Missing only when both stat and QFileInfo find nothing; the state stays Missing and the
    // document stays empty.
    if (!loaded->stamp.exists && !info.exists())
        return loaded;
    if (!info.isFile()) {
        // A folder, a device or a pipe under the name: never opened, never replaced.
        loaded->state = Loaded::State::Unreadable;
    } else if (info.size() > kMaxFileBytes) {
        loaded->state = Loaded::State::TooLarge;
        // noticeGiven_ keeps the message to once per run, even though every change of stamp loads
        // the file again.
        if (!noticeGiven_) {
            noticeGiven_ = true;
            notice_ = QStringLiteral("設定ファイル %1 は大きすぎるため（%2 MiB を超えています）読み込めませんでした。"
                                     "今回は既定の設定を使います。元のファイルは、次に設定を保存するときに "
                                     "Setting.ini.bad として残します。")
                          .arg(path)
                          .arg(kMaxFileBytes >> 20);
        }
    } else if (std::optional<QByteArray> bytes = filestore::ReadWholeFile(path, kMaxFileBytes)) {
        loaded->state = Loaded::State::Read;
        loaded->doc = IniDocument::parse(*bytes);
        loaded->bytes = std::move(*bytes);
    } else {
        // A failed read gives an empty document, but it also blocks every later save.
        loaded->state = Loaded::State::Unreadable;
    }
    return loaded;
}

const IniDocument& IniStore::document()
{
    // Inside a batch, reads see the pending edits rather than the file.
    if (batchDepth_ > 0)
        return pending_->doc;
    // With no cache, or once the stamp differs, the file is parsed again.
    if (!cache_ || !(cache_->stamp == StampOf(settingsPath())))
        cache_ = load();
    return cache_->doc;
}

std::optional<QString> IniStore::TakeNotice() { return std::exchange(notice_, std::nullopt); }

IniValue IniStore::ReadIniValue(const QString& section, const QString& key)
{
    QString text;
    if (std::optional<QString> stored = document().find(section, key))
        text = capacity() > 0 ? CutToBytes(*stored, capacity() - 1) : *stored;
    IniValue result = IniValue::fromStoredText(std::move(text));
    // Recorded even for a missing key, as empty text; ReadIniNumberOr depends on this.
    LastIniText_ = result.toText();
    return result;
}

double IniStore::ReadIniNumber(const QString& section, const QString& key)
{
    return notation::Val(ReadIniValue(section, key).toText());
}

IniValue IniStore::ReadIniFlag(const QString& section, const QString& key)
{
    IniValue v = ReadIniValue(section, key);
    return v.isEmptyText() ? IniValue::fromBoolean(false) : v;
}

double IniStore::ReadIniNumberOr(const QString& section, const QString& key, int32_t defaultValue)
{
    const double n = ReadIniNumber(section, key);
    // A stored "0" stays 0; only an empty or missing value gives the default.
    if (n == 0 && LastIniText_.isEmpty())
        return defaultValue;
    return n;
}

IniValue IniStore::ReadIniText(const QString& section, const QString& key, int32_t expectedLength)
{
    // Set for this one read and reset to 0 afterwards, so later reads come back whole.
    IniBufferLength_ = expectedLength;
    IniValue v = ReadIniValue(section, key);
    IniBufferLength_ = 0;
    return v;
}

void IniStore::WriteIniValue(const QString& section, const QString& key, const QString& value)
{
    if (batchDepth_ == 0) {
        // A batch of one write: its destructor commits, so the file is written before this returns
        // and lastSave_ holds the outcome.
        Batch one(*this);
        WriteIniValue(section, key, value);
        return;
    }
    // set reports whether the document changed; writing the same value leaves changed false, and
    // the file is not touched.
    if (pending_->doc.set(section, key, value))
        pending_->changed = true;
}

IniSaveResult IniStore::writeOut()
{
    // pending_ is taken here, so every return below leaves it empty; on a failing return the edits
    // are dropped, and the next read goes back to the file as it stands.
    std::unique_ptr<Loaded> pending = std::move(pending_);
    if (!pending->changed) {
        cache_ = std::move(pending);
        return {};
    }
    using State = Loaded::State;
    const QString path = settingsPath();
    // An unreadable file, or something that is not a file under that name, is never overwritten.
    if (pending->state == State::Unreadable) {
        return {false, QStringLiteral("設定ファイル %1 を読み込めないため、設定を保存しませんでした。"
                                      "元のファイルはそのまま残っています。").arg(path)};
    }
    QByteArray bytes = pending->doc.bytes();
    // Edits that give back exactly the bytes as read write nothing.
    if (pending->state == State::Read && bytes == pending->bytes) {
        cache_ = std::move(pending);
        return {};
    }
    if (bytes.size() > kMaxFileBytes) {
        // A file past the cap would be thrown away whole at the next start.
        return {false, QStringLiteral("設定ファイル %1 が %2 MiB を超えてしまうため、設定を保存しませんでした。"
                                      "検索語などの長すぎる値を短くしてください。元のファイルはそのまま残っています。")
                           .arg(path)
                           .arg(kMaxFileBytes >> 20)};
    }
    // Only the state found at load decides this; an older .bad is removed first so that the rename
    // can take its name.
    if (pending->state == State::TooLarge) {
        // The unusable file is kept beside the new one, for the user to look into.
        const QString bad = path + QStringLiteral(".bad");
        QFile::remove(bad);
        if (!QFile::rename(path, bad))
            return {false, QStringLiteral("大きすぎる設定ファイル %1 を Setting.ini.bad として残せなかったため、"
                                          "設定を保存しませんでした。").arg(path)};
    }
    if (!filestore::ReplaceFile(path, bytes))
        return {false, WriteFailureReason(path, bytes.size())};
    pending->state = State::Read;
    // The fresh stamp lets the next read reuse this document instead of parsing what was just
    // written.
    pending->stamp = StampOf(path);
    pending->bytes = std::move(bytes);
    pending->changed = false;
    cache_ = std::move(pending);
    return {};
}

IniStore::Batch::Batch(IniStore& store) : store_(store)
{
    // Only the outermost batch chooses the starting document; inner ones only raise the depth.
    if (store_.batchDepth_++ > 0)
        return;
    // Start from the file as it stands now: the kept parse when the file is unchanged.
    if (store_.cache_ && store_.cache_->stamp == StampOf(store_.settingsPath()))
        store_.pending_ = std::move(store_.cache_);
    else
        store_.pending_ = store_.load();
}

IniStore::Batch::~Batch()
{
    if (!done_)
        Commit();
}

IniSaveResult IniStore::Batch::Commit()
{
    // A second Commit answers ok and leaves the depth alone.
    if (done_)
        return {};
    done_ = true;
    // Inner batches answer ok here; only the outermost one reaches writeOut.
    if (--store_.batchDepth_ > 0)
        return {};
    // Kept in lastSave_ as well, so that a caller of WriteIniValue outside a batch can read it
    // through LastSaveResult.
    store_.lastSave_ = store_.writeOut();
    return store_.lastSave_;
}
