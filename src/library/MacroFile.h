#pragma once
// macro.csv: the URL macro's list, "URL","タイトル" per line. Fields are quoted (quotes
// removed, commas inside kept) or unquoted (up to the next comma or line end, surrounding
// blanks dropped). The fields of a line pair up two by two; a field left over at a line's end
// waits for the first field of the next line as its title, unless that field is a URL (then
// the next line starts its own pairs, and the field that waited pairs with nothing). So a
// stray field costs only itself, and a URL whose title went onto the next line still finds
// it. Code page 932, or UTF-8 with or without BOM.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "core/ProgramPaths.h"

struct MacroEntry {
    QString url;
    QString title;
    int line = 0; // 1-based line of the URL field
    bool paired = true; // false: a field that found no partner (in url), reported, never fetched
};

// Every field of the text with the line it starts on.
struct MacroField {
    QString text;
    int line = 0;
};
std::vector<MacroField> ReadMacroFields(QStringView text);
// The fields paired; a field that finds no partner comes as an unpaired entry.
std::vector<MacroEntry> ReadMacroEntries(QStringView text);
std::vector<MacroEntry> ReadMacroEntries(QByteArrayView fileBytes);

// Save/macro.csv.
QString MacroFilePath(const ProgramPaths& paths);
// The entries of a macro file; nothing when it cannot be read.
std::optional<std::vector<MacroEntry>> ReadMacroFile(const QString& path);
