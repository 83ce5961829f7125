#include "core/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace runtimefolder {

bool IsPrivate(const QString& path)
{
    if (path.isEmpty())
        return false;
    struct stat st {};
    // lstat: a link is refused whatever it points to (it may be another user's, swapped later).
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString PrivateFolderIn(const QString& runtimeDir, const QString& tempFolder)
{
    if (IsPrivate(runtimeDir))
        return runtimeDir;
    const QString own = QDir(tempFolder).filePath(QStringLiteral("textreader-%1").arg(::geteuid()));
    // Made private from the start; one that is already there is used only as it is (a mode
    // is never loosened or mended: another user may have made it, or put something in it).
    ::mkdir(QFile::encodeName(own).constData(), S_IRWXU);
    return IsPrivate(own) ? own : QString();
}

QString PrivateFolder()
{
    return PrivateFolderIn(QFile::decodeName(qgetenv("XDG_RUNTIME_DIR")), QDir::tempPath());
}

} // namespace runtimefolder
