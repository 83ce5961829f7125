#include "web/engine/PageSizeWatch.h"

#include <QFile>
#include <QLocale>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <unistd.h>

#include "web/PageFetcher.h"

namespace {

// The memory is read every look; the document's length, which costs the renderer a pass
// over the text and slows its parsing of a large page, every other one.
constexpr int kLookEveryMs = 250;

// The characters of the document's text; cheap next to serialising it. Run in the
// reader's own script world, where the page's scripts cannot change what it sees.
const QString kLengthScript = QStringLiteral(
    "(function(){var d=document.documentElement;return d?d.textContent.length:0;})()");

QString Megabytes(qint64 n) { return QString::number(n >> 20); }

} // namespace

QString PageCharsExceededText(qsizetype maxChars)
{
    return QStringLiteral("本文が上限の %1 文字を超えました").arg(QLocale::c().toString(maxChars));
}

// Shared with the answers of the page's script world, which may come after the watch ended.
struct PageSizeWatch::State {
    std::function<void()> onExceeded; // emptied when the watch ends
    qsizetype maxChars = kMaxPageChars;
    QString exceeded;
    qint64 rendererBytes = 0;
    bool asking = false;

    void pass(const QString& bound)
    {
        if (!exceeded.isEmpty())
            return;
        exceeded = bound;
        if (onExceeded)
            onExceeded();
    }
};

PageSizeWatch::PageSizeWatch(QWebEnginePage& page, qsizetype maxChars, std::function<void()> onExceeded)
    : page_(page), state_(std::make_shared<State>())
{
    state_->maxChars = maxChars;
    state_->onExceeded = std::move(onExceeded);
    QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
    timer_.start(kLookEveryMs);
}

PageSizeWatch::~PageSizeWatch() { state_->onExceeded = nullptr; }

QString PageSizeWatch::exceeded() const { return state_->exceeded; }

qint64 PageSizeWatch::rendererBytes() const { return state_->rendererBytes; }

qint64 PageSizeWatch::ResidentBytes(qint64 pid)
{
    if (pid <= 0)
        return 0;
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readLine(256).split(' ');
    return fields.size() < 2 ? 0 : fields[1].toLongLong() * qint64(::sysconf(_SC_PAGESIZE));
}

void PageSizeWatch::check()
{
    if (!state_->exceeded.isEmpty())
        return;
    state_->rendererBytes = ResidentBytes(page_.renderProcessPid());
    if (state_->rendererBytes > kMaxRendererBytes) {
        state_->pass(QStringLiteral("ページを読む部品のメモリーが %1 MB を超えました").arg(Megabytes(kMaxRendererBytes)));
        return;
    }
    if (state_->asking || ++looks_ % 2 != 0)
        return; // one question at a time: a busy renderer answers late
    state_->asking = true;
    page_.runJavaScript(kLengthScript, QWebEngineScript::ApplicationWorld, [state = state_](const QVariant& v) {
        state->asking = false;
        if (v.toLongLong() > state->maxChars)
            state->pass(PageCharsExceededText(state->maxChars));
    });
}
