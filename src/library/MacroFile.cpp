#include "library/MacroFile.h"

#include "core/Codec.h"
#include "core/FileStore.h"
#include "core/ListFields.h"

namespace {

// A list of URLs is small; a file past this is not a macro file.
constexpr qint64 kMaxMacroBytes = qint64(16) << 20;

// What only a URL looks like, so that a line starting with one is never taken as the title of
// a field left over on the line before.
bool LooksLikeUrl(const QString& field)
{
    return field.contains(QStringLiteral("://")) || field.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
}

} // namespace

std::vector<MacroField> ReadMacroFields(QStringView text)
{
    std::vector<MacroField> fields;
    ListFieldReader reader(text);
    while (std::optional<ListField> field = reader.Next())
        fields.push_back({std::move(field->text), field->line});
    return fields;
}

std::vector<MacroEntry> ReadMacroEntries(QStringView text)
{
    const std::vector<MacroField> fields = ReadMacroFields(text);
    std::vector<MacroEntry> entries;
    std::optional<MacroField> waiting; // left over at the end of the line before
    const auto unpaired = [&entries](const MacroField& f) { entries.push_back({f.text, {}, f.line, false}); };
    for (size_t i = 0; i < fields.size();) {
        const int line = fields[i].line;
        if (waiting) {
            if (waiting->line < line && !LooksLikeUrl(fields[i].text))
                entries.push_back({waiting->text, fields[i++].text, waiting->line});
            else
                unpaired(*waiting);
            waiting.reset();
        }
        while (i < fields.size() && fields[i].line == line) {
            if (i + 1 < fields.size() && fields[i + 1].line == line) {
                entries.push_back({fields[i].text, fields[i + 1].text, line});
                i += 2;
            } else {
                waiting = fields[i++];
            }
        }
    }
    if (waiting)
        unpaired(*waiting);
    return entries;
}

std::vector<MacroEntry> ReadMacroEntries(QByteArrayView fileBytes)
{
    return ReadMacroEntries(codec::DecodeTextFile(fileBytes));
}

QString MacroFilePath(const ProgramPaths& paths) { return paths.dataFile(QStringLiteral("macro.csv")); }

std::optional<std::vector<MacroEntry>> ReadMacroFile(const QString& path)
{
    const std::optional<QByteArray> bytes = filestore::ReadWholeFile(path, kMaxMacroBytes);
    if (!bytes)
        return std::nullopt;
    return ReadMacroEntries(QByteArrayView(*bytes));
}
