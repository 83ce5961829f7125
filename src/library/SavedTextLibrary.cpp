/*
 * Implements the library on the folder Save/Clip, where each entry is three files sharing a name
 * with .txt, .html and .utx. Every operation checks the name with EntryNameProblem first.
 * Operations that touch entries open the folder through OpenLibraryFolder, which creates it and
 * lets entryfiles finish interrupted changes. Saving and renaming hand the multi-file change to
 * entryfiles. Loading reads all of an entry's files into memory, then copies them over the clip
 * files and rebuilds the viewer state from those.
 */
#include "library/SavedTextLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>

#include "core/FileStore.h"
#include "library/EntryFiles.h"
#include "library/EntryName.h"
#include "settings/FormDataSettings.h"
#include "state/ViewerState.h"
#include "web/ClipFiles.h"

namespace {

const QString kText = QStringLiteral(".txt");
const QString kHtml = QStringLiteral(".html");
const QString kRecord = QStringLiteral(".utx");
// The preview length handed to ReadSavedTextPart.
constexpr double kPreviewCharacters = 600;

// LibraryFolder ends in the separator, so plain joining works: name "abc" with ".txt" gives
// ".../Clip/abc.txt". The name is not checked here; callers check it first.
QString EntryFile(const ProgramPaths& paths, const QString& name, const QString& ext)
{
    return LibraryFolder(paths) + name + ext;
}

// The working copy of the current document in the data folder, for example clip.html.
QString ClipFile(const ProgramPaths& paths, const QString& ext)
{
    return paths.dataFile(QStringLiteral("clip") + ext);
}

// mkpath also succeeds when the folder is already there, so this is false only when it cannot be
// made.
bool MakeLibraryFolder(const ProgramPaths& paths) { return QDir().mkpath(LibraryFolder(paths)); }

// A clip file's bytes for the entry; a missing one gives an empty file.
std::optional<QByteArray> ClipBytes(const ProgramPaths& paths, const QString& ext, QString& reason)
{
    const QString from = ClipFile(paths, ext);
    // ReadWholeFile gives no value on failure. Testing for existence tells a missing clip file,
    // which becomes empty bytes, from one that is present but unreadable, which fails with a
    // reason.
    std::optional<QByteArray> bytes = filestore::ReadWholeFile(from);
    if (!bytes && QFileInfo::exists(from)) {
        reason = QStringLiteral("clip%1 を読み込めません").arg(ext); // there, but unreadable: not passed on as empty
        return std::nullopt;
    }
    return bytes.value_or(QByteArray());
}

// Finishes or undoes the changes a crash cut short, before anything reads or changes entries.
bool OpenLibraryFolder(const ProgramPaths& paths)
{
    if (!MakeLibraryFolder(paths))
        return false;
    // The outcome of finishing interrupted changes is not checked; only the folder's creation
    // decides the result.
    entryfiles::FinishEntryChanges(LibraryFolder(paths));
    return true;
}

// Wraps the name in 「」 for the messages below.
QString Quoted(const QString& name) { return u'「' + name + u'」'; }

} // namespace

QString LibraryFolder(const ProgramPaths& paths)
{
    return paths.dataFolder() + QStringLiteral("Clip/");
}

QStringList FillLibraryList(const ProgramPaths& paths)
{
    // The result is ignored: if the folder cannot be made, entryList finds nothing and the list is
    // empty.
    OpenLibraryFolder(paths);
    QStringList names;
    // Hidden files are included so names starting with a dot are listed; no sorting is done here.
    const QStringList files = QDir(LibraryFolder(paths)).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QString& file : files)
        if (file.endsWith(kText, Qt::CaseSensitive) && file.size() > kText.size())
            names.append(file.chopped(kText.size()));
    return names;
}

bool LibraryEntryExists(const ProgramPaths& paths, const QString& name)
{
    // A name that EntryNameProblem turns away never reaches the file system. Only the .txt file is
    // looked for.
    return !EntryNameProblem(name) && QFileInfo(EntryFile(paths, name, kText)).isFile();
}

LibraryResult SaveToLibrary(const ProgramPaths& paths, const QString& name)
{
    if (const std::optional<QString> problem = EntryNameProblem(name))
        return LibraryResult::Failed(*problem);
    if (!OpenLibraryFolder(paths))
        return LibraryResult::Failed(QStringLiteral("保存用のフォルダ Save/Clip を作れませんでした。"));
    // Handed to WriteEntry: for each extension it gives that clip file's bytes, or sets reason and
    // gives none.
    const auto source = [&paths](const QString& ext, QString& reason) { return ClipBytes(paths, ext, reason); };
    if (std::optional<QString> problem = entryfiles::WriteEntry(LibraryFolder(paths), name, source))
        return LibraryResult::Failed(*problem);
    // A default LibraryResult is success with an empty message.
    return {};
}

QString ReadLibraryPreview(const ProgramPaths& paths, const QString& name)
{
    if (EntryNameProblem(name))
        return {};
    return ReadSavedTextPart(EntryFile(paths, name, kText), kPreviewCharacters);
}

LibraryResult LoadFromLibrary(const ProgramPaths& paths, const QString& name, PageRecord& page, ViewerState& viewer)
{
    if (const std::optional<QString> problem = EntryNameProblem(name))
        return LibraryResult::Failed(*problem);
    // Only the .txt file must exist; a missing .html or .utx is read below as empty bytes.
    if (!LibraryEntryExists(paths, name))
        return LibraryResult::Failed(Quoted(name) + QStringLiteral("は保存されていません。"));
    // All three are read before any clip file changes, so an unreadable entry leaves the
    // current document whole.
    const std::array<QString, 3> order = {kHtml, kRecord, kText};
    std::array<QByteArray, 3> bytes;
    for (size_t i = 0; i < order.size(); ++i) {
        const QString from = EntryFile(paths, name, order[i]);
        const std::optional<QByteArray> read = filestore::ReadWholeFile(from);
        if (!read && QFileInfo::exists(from))
            return LibraryResult::Failed(Quoted(name) + QStringLiteral("を読み込めませんでした（%1）。").arg(name + order[i]));
        // A missing file becomes empty. An unreadable one has already failed, with the file named
        // in the message, for example "abc.utx".
        bytes[i] = read.value_or(QByteArray());
    }
    // Replaced in the order html, utx, txt; the loop stops at the first write that fails.
    for (size_t i = 0; i < order.size(); ++i)
        if (!filestore::ReplaceFile(ClipFile(paths, order[i]), bytes[i]))
            return LibraryResult::Failed(QStringLiteral("clip%1 を書き込めませんでした。").arg(order[i]));
    // The position and page-start list are reset to a fresh document, so whatever the clip loaders
    // do not set does not carry over from the text that was showing.
    viewer.ReadPosition = 1;
    viewer.PageStartList.clear();
    viewer.CurrentText = LoadClipHtml(paths, QStringLiteral("L"), page, viewer);
    LoadClipText(paths, viewer);
    // An entry saved with another text's position (or edited by hand) opens inside its own.
    ClampReadingPosition(viewer);
    return {};
}

LibraryResult RenameInLibrary(const ProgramPaths& paths, const QString& oldName, const QString& newName)
{
    for (const QString& name : {oldName, newName})
        if (const std::optional<QString> problem = EntryNameProblem(name))
            return LibraryResult::Failed(*problem);
    // Checked before any file is looked at.
    if (oldName == newName)
        return LibraryResult::Failed(QStringLiteral("前と後が同じ名前です。"));
    // The result is ignored; if the folder is missing, the existence check below reports the old
    // name as not found.
    OpenLibraryFolder(paths);
    if (!LibraryEntryExists(paths, oldName))
        return LibraryResult::Failed(Quoted(oldName) + QStringLiteral("が見つかりません。"));
    // Only a .txt counts, so .html or .utx files left by a deleted entry do not block the name.
    if (LibraryEntryExists(paths, newName))
        return LibraryResult::Failed(Quoted(newName) + QStringLiteral("という名前はすでにあります。別の名前にしてください。"));
    if (std::optional<QString> problem = entryfiles::RenameEntry(LibraryFolder(paths), oldName, newName))
        return LibraryResult::Failed(*problem);
    return {};
}

LibraryResult DeleteFromLibrary(const ProgramPaths& paths, const QString& name)
{
    if (const std::optional<QString> problem = EntryNameProblem(name))
        return LibraryResult::Failed(*problem);
    if (!LibraryEntryExists(paths, name))
        return LibraryResult::Failed(Quoted(name) + QStringLiteral("が見つかりません。"));
    // Only the .txt goes, which is enough to drop the entry from the list and from
    // LibraryEntryExists.
    if (!QFile::remove(EntryFile(paths, name, kText)))
        return LibraryResult::Failed(Quoted(name) + QStringLiteral("を削除できませんでした。"));
    return {};
}
