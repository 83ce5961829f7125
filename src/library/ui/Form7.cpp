/*
 * Runs the URL macro and opens its files from the desktop. A run reads macro.csv into entries and
 * hands them to RunMacro with three hooks. The save hook drives the library dialog's name box and
 * save command. The starting hook updates the status line, and the done hook appends to the
 * report. Form6::MacroRunning is raised for the length of the run, so those saves ask no question.
 * The open buttons launch xdg-open without waiting, and report a failure in the status line once
 * the opener has failed or exited.
 */
#include "library/ui/Form7.h"

#include <QCoreApplication>
#include <QProcess>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/FileStore.h"
#include "core/Prompter.h"
#include "library/MacroRunner.h"
#include "library/ui/Form6.h"
#include "state/ViewerState.h"
#include "viewer/ui/Form1.h"
#include "web/ClipFiles.h"

Form7::Form7(Form1& viewer, Form6& library, MacroPageSource& pages, QWidget* parent)
    : QWidget(parent), viewer_(viewer), library_(library), pages_(pages)
{
    setWindowTitle(Caption());
    CreateControls();
}

QString Form7::Caption() { return QStringLiteral("ﾏｸﾛ"); }

void Form7::CreateControls()
{
    auto* grid = new QGridLayout(this);
    instructions_ = new QLabel(QStringLiteral("\"macro.csv\"に、\"URL\",\"タイトル\"改行で書き込む"), this);
    run_ = new QPushButton(QStringLiteral("ﾏｸﾛ実行"), this);
    open_[0] = new QPushButton(QStringLiteral("フォルダを開く"), this);
    open_[1] = new QPushButton(QStringLiteral("ファイルを開く"), this);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    report_ = new QPlainTextEdit(this);
    report_->setReadOnly(true);
    grid->addWidget(instructions_, 0, 0, 1, 3);
    grid->addWidget(run_, 1, 0);
    grid->addWidget(open_[0], 1, 1);
    grid->addWidget(open_[1], 1, 2);
    grid->addWidget(status_, 2, 0, 1, 3);
    grid->addWidget(report_, 3, 0, 1, 3);
    connect(run_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(open_[0], &QPushButton::clicked, this, [this] { Command2_Click(0); });
    connect(open_[1], &QPushButton::clicked, this, [this] { Command2_Click(1); });
}

void Form7::Command1_Click()
{
    // A call that arrives while a run is in progress is ignored. That can happen because
    // processEvents in the starting hook lets events through.
    if (!run_->isEnabled())
        return;
    run_->setEnabled(false);
    // The flag is set only around the run, so every SaveCommand made by the hooks takes the macro
    // path, and saves made from the library window afterwards ask as usual.
    library_.MacroRunning = true;
    Macro_Fila_Save();
    library_.MacroRunning = false;
    run_->setEnabled(true);
}

void Form7::Macro_Fila_Save()
{
    report_->clear();
    const QString path = MacroFilePath(viewer_.Paths());
    const std::optional<std::vector<MacroEntry>> entries = ReadMacroFile(path);
    // An unreadable macro file stops the run before anything reaches the library or the report.
    if (!entries) {
        status_->setText(QStringLiteral("macro.csv を読み込めません。「ファイルを開く」で作成できます。"));
        return;
    }
    MacroRunHooks hooks;
    // SaveCommand takes its name from the library's name box, so each entry's title is put there
    // first. The LibraryResult goes back to RunMacro for the report.
    hooks.save = [this](const QString& name) {
        library_.Text1().setText(name);
        return library_.SaveCommand();
    };
    hooks.starting = [this](int index, int count, const MacroEntry& entry) {
        status_->setText(QStringLiteral("%1/%2件目 (%3行目): %4").arg(index + 1).arg(count).arg(entry.line).arg(entry.url));
        // The line shows even while a page comes from a cache without a wait.
        QCoreApplication::processEvents();
    };
    hooks.done = [this](const MacroLineOutcome& outcome) { report_->appendPlainText(MacroLineText(outcome)); };
    const MacroSummary summary = RunMacro(*entries, pages_, hooks);
    library_.Refresh(); // the saved pages listed, the last one highlighted
    status_->setText(MacroSummaryText(summary));
    ViewerState& v = viewer_.Viewer();
    // An empty current text left after the run is replaced with kNoData.
    if (v.CurrentText.isEmpty())
        v.CurrentText = kNoData;
}

void Form7::Command2_Click(int Index)
{
    if (Index == 0) {
        // The folder the program keeps its files in, macro.csv among them.
        OpenWithDesktop(viewer_.Paths().dataFolder());
        return;
    }
    const QString path = MacroFilePath(viewer_.Paths());
    // The file is created if absent, so the opener has something to open before the first macro is
    // written.
    filestore::TouchFile(path);
    OpenWithDesktop(path);
}

void Form7::OpenWithDesktop(const QString& path)
{
    // The desktop's opener is run and waited for without blocking: it starts even when no
    // application takes the file, and only its exit status tells that nothing opened.
    auto* opener = new QProcess(this);
    // Both failure paths share this. QProcess emits no finished signal after FailedToStart, so the
    // opener is scheduled for deletion once either way.
    const auto failed = [this, opener, path] {
        status_->setText(QStringLiteral("開くアプリケーションが見つかりません: ") + path);
        opener->deleteLater();
    };
    connect(opener, &QProcess::errorOccurred, this, [failed](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            failed();
    });
    connect(opener, &QProcess::finished, this, [opener, failed](int code, QProcess::ExitStatus how) {
        // A nonzero exit code or a crash both count as nothing having opened.
        if (code != 0 || how != QProcess::NormalExit)
            failed();
        else
            opener->deleteLater();
    });
    // A message from an earlier open is cleared, so only this attempt's outcome shows.
    status_->clear();
    opener->start(QStringLiteral("xdg-open"), {path});
}
