#pragma once
// Watches a loading page against the reader's bounds: the characters the document holds
// (kMaxPageChars unless the fetcher was given another) and the memory of the process that renders it. An endless body or a
// compressed bomb is caught while it loads, before it fills the machine's memory; a page
// past a bound is the watch's to report, the fetcher stops it.
#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <functional>
#include <memory>

class QWebEnginePage;

// The most memory the page's renderer may hold; a page that needs more is stopped. A page
// at the character bound needs a few hundred megabytes.
inline constexpr qint64 kMaxRendererBytes = qint64(1) << 30;

// "the body passed the character bound maxChars", in Japanese.
QString PageCharsExceededText(qsizetype maxChars);

class PageSizeWatch {
public:
    // onExceeded runs once, when a bound is first passed.
    PageSizeWatch(QWebEnginePage& page, qsizetype maxChars, std::function<void()> onExceeded);
    ~PageSizeWatch();
    PageSizeWatch(const PageSizeWatch&) = delete;
    PageSizeWatch& operator=(const PageSizeWatch&) = delete;

    // Which bound the page passed, in Japanese; empty while it is within them.
    QString exceeded() const;
    // The renderer's resident memory at the last look, in bytes (0 before the first).
    qint64 rendererBytes() const;

    // The resident memory of a process, in bytes; 0 when it cannot be read.
    static qint64 ResidentBytes(qint64 pid);

private:
    struct State;
    void check();

    QWebEnginePage& page_;
    QTimer timer_;
    int looks_ = 0;
    std::shared_ptr<State> state_;
};
