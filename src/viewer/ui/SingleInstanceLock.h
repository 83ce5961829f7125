#pragma once
// One running reader per data folder. The lock file sits in the data folder, so two copies
// of the program installed in different folders run side by side, and a lock left behind by
// a crashed run (its process is gone) is taken over by the next start. Where the data
// folder cannot hold the lock (a plain file named Save, a read-only folder, a folder left
// where the lock file belongs) the lock is taken in the user's private runtime folder
// instead, under a name made from the data folder's path: two readers of one folder never
// run at once. Without a private folder there is no such lock: the reader runs unguarded
// rather than trust a name another user could have taken first.
//
// In the private folder, the running reader listens on a socket named like the lock
// (InstanceChannel): a second start hands it its arguments, or only asks it to show its
// viewer (hidden, it may have no other way back).
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/RuntimeFolder.h"

class InstanceChannel;

class SingleInstanceLock {
public:
    enum class Result {
        Acquired,      // this process now holds the lock
        HeldElsewhere, // another running reader holds it: refuse to start
        Unavailable,   // no lock file can be created anywhere: run unguarded
    };

    // runtimeFolder: where the socket and the fallback lock go (empty: nowhere).
    explicit SingleInstanceLock(const QString& dataFolder,
                                const QString& runtimeFolder = runtimefolder::PrivateFolder());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    Result tryAcquire();
    void release();
    bool held() const;
    // The lock file in use (after tryAcquire): in the data folder or the fallback.
    QString filePath() const { return path_; }

    // Holder: calls request with the arguments of every later start (none: show the viewer).
    // False when the socket cannot be made.
    bool listenForRequests(std::function<void(const QStringList&)> request);
    // Second start: hands the arguments to the holder (none: asks it to show its viewer);
    // true when the holder was reached.
    bool askHolder(const QStringList& arguments) const;

    static QString fileName();

private:
    Result tryAcquireAt(const QString& path);
    void stopListening();

    QString path_;
    QString fallbackPath_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<InstanceChannel> channel_;
};
