// A text file opened from the desktop, the command line or a drop.
#include "core/FileProblems.h"
#include "state/ViewerState.h"
#include "viewer/ViewerPageState.h"
#include "viewer/ui/ViewerCommands.h"
#include "viewer/ui/ViewerCommandsSteps.h"
#include "viewer/ui/ViewerCommandsWindow.h"
#include "web/ClipFiles.h"
#include "web/PageHistoryPush.h"

bool ViewerCommands::OpenText(const QString& text, const QString& done)
{
    if (refused())
        return false;
    ViewerCommandsWindow& w = ctx_.window;
    ViewerState& v = w.viewer();
    // The outgoing document enters the page history before CurrentText is overwritten.
    PushPageHistory(ctx_.history, ctx_.record, v);
    v.CurrentText = text;
    viewercommands::StartNewText(w);
    // clip.txt is written after the restart; if it cannot be written, the new text stays in memory
    // and the status line shows the file and reason instead of done.
    const std::optional<FileProblem> problem = SaveClipText(ctx_.paths, v);
    w.page().StatusMessage =
        problem ? QStringLiteral("保存できません（%1: %2）").arg(problem->file, problem->reason) : done;
    w.line_print();
    return true;
}
