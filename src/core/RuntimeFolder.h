#pragma once
// The folder where the running reader keeps what only its own user may reach: the socket a
// later start talks to and, when Save/ cannot hold it, the lock. A name in the shared
// temporary folder could be taken first by another local user (who would then see every
// later start, or keep the reader from starting), so only a folder that is this user's
// alone is used: $XDG_RUNTIME_DIR when it is one, else a folder the reader makes in the
// temporary folder and checks the same way.
#include <QString>

namespace runtimefolder {

// A real folder (not a link), owned by this user, that no one else may enter or list.
bool IsPrivate(const QString& path);

// $XDG_RUNTIME_DIR when private, else <temporary folder>/textreader-<uid>, made with mode
// 0700 if missing and used only when private; empty when neither is.
QString PrivateFolder();
// The same with the two places given (tests).
QString PrivateFolderIn(const QString& runtimeDir, const QString& tempFolder);

} // namespace runtimefolder
