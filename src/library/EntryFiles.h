#pragma once
// The three files of a library entry (<name>.txt, .html, .utx) changed as one. A change first
// writes every new file beside the entry as "<name><ext>.part"; renaming "<name>.txt.part" to
// "<name>.txt.new" is the moment the change counts; then the parts take the entry's names,
// the text last. A change cut short (a crash, kill -9) is finished or undone by the next
// FinishEntryChanges: with a "<name>.txt.new" the parts are put in place, without one they
// are removed. So the list, which shows <name>.txt files, never shows half an entry.
//
// Files are only ever created and replaced inside the folder, never written through a link:
// a link (or anything but a regular file) where an entry file belongs refuses the change.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace entryfiles {

// Supplies one new file's bytes (ext is ".txt", ".html" or ".utx"); nothing when it cannot
// be had, and then reason receives why.
using Source = std::function<std::optional<QByteArray>(const QString& ext, QString& reason)>;

// Writes the entry's three files. Nothing on success; otherwise why, in Japanese, with the
// entry as it was.
std::optional<QString> WriteEntry(const QString& folder, const QString& name, const Source& source);
// Gives the entry's files the new name. An old page file that is missing gives an empty one,
// so nothing a deleted entry of the new name left behind passes as part of this one.
std::optional<QString> RenameEntry(const QString& folder, const QString& oldName, const QString& newName);
// Finishes or undoes every change in the folder that was cut short.
void FinishEntryChanges(const QString& folder);

} // namespace entryfiles
