#include "AppBrowser.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <malloc.h>

#include "core/ProgramPaths.h"
#include "library/ui/Form5.h"
#include "settings/ui/Form2.h"
#include "state/PageHistory.h"
#include "viewer/ui/ButtonBar.h"
#include "viewer/ui/Form1.h"
#include "viewer/ui/ViewerCommands.h"
#include "viewer/ui/ViewerCommandsForm1.h"

namespace {

constexpr int kEngineIdleMs = 60000;
// How long the program's end waits for the engine to end by itself.
constexpr int kEngineEndMs = 3000;

} // namespace

AppBrowser::AppBrowser(ViewerState& viewer, PageRecord& page, PageHistory& history, const ProgramPaths& paths,
                       Prompter& prompter, Form1& form1, ViewerCommandsInput& commands, Dialogs dialogs)
    : shared_{viewer, page, history, paths, prompter, *this}, viewer_(form1), commands_(commands),
      dialogs_(std::move(dialogs))
{
    idle_.setSingleShot(true);
    idle_.setInterval(kEngineIdleMs);
    QObject::connect(&idle_, &QTimer::timeout, [this] { LetEngineGoWhenIdle(); });
}

AppBrowser::~AppBrowser()
{
    // The window goes before the engine it may still be waiting on.
    form3_.reset();
    if (fetcher_)
        fetcher_->Finish(kEngineEndMs);
    fetcher_.reset();
}

Form3& AppBrowser::Window()
{
    if (!form3_)
        form3_ = std::make_unique<Form3>(shared_);
    return *form3_;
}

bool AppBrowser::CanGoBack() const { return shared_.history.occupied(PageHistory::kCurrent + 1); }

bool AppBrowser::CanGoForward() const { return shared_.history.occupied(PageHistory::kCurrent - 1); }

void AppBrowser::FetchCompleted()
{
    idle_.start(); // the minute runs from the end of the fetch
    commands_.Commands().Picture1_KeyDown(0, 85, kShiftFetchCompleted);
}

void AppBrowser::FormRedraw() { viewer_.FormRedraw(); }

void AppBrowser::SetViewerPanelEnabled(bool enabled) { viewer_.Picture3().setEnabled(enabled); }

void AppBrowser::Option1_NoRedraw() { dialogs_.displaySettings().Option1_NoRedraw(); }

bool AppBrowser::Finder(int mode, const QString& text)
{
    bool found = false;
    dialogs_.termSearch().Finder(mode, text, found);
    return found;
}

bool AppBrowser::SearchAfterFetch() const { return dialogs_.termSearch().Check1(1).isChecked(); }

void AppBrowser::RunTermSearch() { dialogs_.termSearch().Command1_Click(0); }

void AppBrowser::FileNotSaved(const FileProblem& problem) { viewer_.ReportFileProblem(problem); }

void AppBrowser::LetEngineGoWhenIdle()
{
    // A fetch (a URL macro fetches page after page through the window) keeps it.
    if (form3_ && form3_->Fetching()) {
        idle_.start();
        return;
    }
    fetcher_.reset();
    // The page's memory goes back to the system, not only to the allocator.
    ::malloc_trim(0);
}

PageFetcher* AppBrowser::Fetcher(QString& error)
{
    idle_.start();
    if (!fetcher_) {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/textreader-fetcher");
        auto fetcher = std::make_unique<ProcessPageFetcher>(
            program, QStringList{QStringLiteral("--storage"), shared_.paths.dataFile(QStringLiteral("WebEngine"))});
        if (!fetcher->Start(error))
            return nullptr;
        fetcher_ = std::move(fetcher);
    }
    return fetcher_.get();
}
