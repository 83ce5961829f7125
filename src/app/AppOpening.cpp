// Files and addresses handed to the reader: the command line, a later start, a drop.
#include <QTimer>

#include "AppBrowser.h"
#include "TextReaderApp.h"
#include "viewer/ui/Form1.h"
#include "viewer/ui/ViewerCommandsForm1.h"
#include "web/OpenRequest.h"

namespace {

// Tries every 100 ms: a fade-in lasts well under a second.
constexpr int kOpenRetryMs = 100;
constexpr int kOpenTries = 100;

QString IgnoredNote(qsizetype ignored)
{
    return ignored > 0 ? QStringLiteral("（ほかの %1 件は開いていません）").arg(ignored) : QString();
}

} // namespace

int TextReaderApp::StartExitCode() const { return form1_ && form1_->HandedOver() ? 0 : 1; }

void TextReaderApp::OpenArguments(const QStringList& arguments)
{
    if (arguments.isEmpty() || !form1_ || form1_->Unloaded())
        return;
    const OpenRequest request = ResolveOpenRequest(arguments.first());
    const QString ignored = IgnoredNote(arguments.size() - 1);
    switch (request.kind) {
    case OpenRequest::Kind::Refused:
        ShowStatus(request.note + ignored);
        return;
    case OpenRequest::Kind::Page: {
        // As if typed into the browser window's address box and confirmed.
        Form3& browser = Browser().Window();
        browser.SetAddress(request.url);
        browser.Command2_Click();
        if (!ignored.isEmpty())
            ShowStatus(ignored);
        return;
    }
    case OpenRequest::Kind::Text:
        OpenTextWhenFree(request.text, request.note + ignored, kOpenTries);
        return;
    }
}

void TextReaderApp::OpenTextWhenFree(const QString& text, const QString& done, int triesLeft)
{
    if (form1_->Unloaded() || commands_->Commands().OpenText(text, done))
        return;
    if (triesLeft <= 0) {
        ShowStatus(QStringLiteral("開けませんでした（表示が落ち着きませんでした）"));
        return;
    }
    QTimer::singleShot(kOpenRetryMs, form1_.get(), [this, text, done, triesLeft] {
        OpenTextWhenFree(text, done, triesLeft - 1);
    });
}

void TextReaderApp::ShowStatus(const QString& message)
{
    form1_->Page().StatusMessage = message;
    form1_->line_print();
}
