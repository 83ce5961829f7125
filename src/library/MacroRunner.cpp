/*
 * Runs a macro list entry by entry: each entry is checked (paired, valid title, non-empty URL),
 * its page is fetched through the source, and it is then saved under its title through hooks.save.
 * RunMacro keeps one outcome per entry in input order and calls the optional hooks.starting before
 * and hooks.done after each entry. The summary counts saves and failures, and the text functions
 * turn outcomes into report lines and one closing sentence.
 */
#include "library/MacroRunner.h"

#include <algorithm>

#include "library/EntryName.h"

namespace {

// The failures the closing line names; the report lists every line.
constexpr int kNamedFailures = 5;
// Longer names are cut to this many characters plus an ellipsis, so the closing line stays short.
constexpr qsizetype kNamedTitleChars = 40;

// The first failing check sets the reason and ends the entry; the page is fetched only after all
// checks pass, and hooks.save is called only when the fetch succeeds.
MacroLineOutcome RunEntry(const MacroEntry& entry, MacroPageSource& source, const MacroRunHooks& hooks)
{
    MacroLineOutcome out{entry, false, {}};
    if (!entry.paired) {
        out.reason = QStringLiteral("対になる項目がありません。1 行に \"URL\",\"タイトル\" と書いてください。");
        return out;
    }
    if (const std::optional<QString> problem = EntryNameProblem(entry.title)) {
        out.reason = *problem;
        return out;
    }
    if (entry.url.trimmed().isEmpty()) {
        out.reason = QStringLiteral("URLがありません。");
        return out;
    }
    const MacroPageSource::Page page = source.FetchMacroPage(entry.url);
    if (!page.ok) {
        out.reason = page.failure.isEmpty() ? QStringLiteral("ページを読み込めませんでした。") : page.failure;
        return out;
    }
    // Both the flag and the reason come from the save, so a saved line may still carry a message.
    const LibraryResult saved = hooks.save(entry.title);
    out.saved = saved.ok;
    out.reason = saved.message;
    return out;
}

} // namespace

int MacroSummary::saved() const
{
    return int(std::count_if(lines.begin(), lines.end(), [](const MacroLineOutcome& l) { return l.saved; }));
}

// Every line not saved counts as failed, unpaired and rejected lines included.
int MacroSummary::failed() const { return int(lines.size()) - saved(); }

MacroSummary RunMacro(const std::vector<MacroEntry>& entries, MacroPageSource& source, const MacroRunHooks& hooks)
{
    MacroSummary summary;
    const int count = int(entries.size());
    for (int i = 0; i < count; ++i) {
        if (hooks.starting)
            hooks.starting(i, count, entries[size_t(i)]);
        summary.lines.push_back(RunEntry(entries[size_t(i)], source, hooks));
        if (hooks.done)
            hooks.done(summary.lines.back());
    }
    return summary;
}

// The title, or the lone field of an unpaired line.
const QString& Named(const MacroEntry& entry) { return entry.paired ? entry.title : entry.url; }

QString MacroLineText(const MacroLineOutcome& outcome)
{
    const QString head = QString::number(outcome.entry.line) + QStringLiteral("行目 ");
    if (outcome.saved)
        return head + QStringLiteral("保存: ") + outcome.entry.title;
    return head + QStringLiteral("失敗: ") + Named(outcome.entry) + QStringLiteral(" (") + outcome.reason + u')';
}

QString MacroSummaryText(const MacroSummary& summary)
{
    QString text = QStringLiteral("ﾏｸﾛ終了: %1件保存、%2件失敗").arg(summary.saved()).arg(summary.failed());
    if (summary.failed() == 0)
        return text + u'。';
    // A line of its own whatever the run: the first failures by name, the rest as a count.
    QStringList failed;
    for (const MacroLineOutcome& l : summary.lines) {
        if (l.saved)
            continue;
        // The loop stops once five names are collected, so later failures are only counted.
        if (failed.size() == kNamedFailures)
            break;
        QString name = Named(l.entry);
        if (name.size() > kNamedTitleChars)
            name = name.first(kNamedTitleChars) + u'…';
        failed << QString::number(l.entry.line) + QStringLiteral("行目「") + name + u'」';
    }
    // For example, 8 failures name the first 5 and end with ほか3件; with 5 or fewer, rest stays
    // empty.
    const int more = summary.failed() - int(failed.size());
    const QString rest = more > 0 ? QStringLiteral("、ほか%1件は報告の一覧にあります").arg(more) : QString();
    return text + QStringLiteral("（") + failed.join(QStringLiteral("、")) + rest + QStringLiteral("）。");
}
