// The least a Qt program does to put a line of text on screen: an application, one window,
// one paint with the default font. At its first paint it prints the moment the way the
// reader's start-up probe does ("first_page_ms=<epoch ms> rss_kb=<kB>") and ends.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

long ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Not inlined: the benchmark counts instructions up to its call.
Q_NEVER_INLINE void ReportFirstPaint()
{
    std::printf("first_page_ms=%lld rss_kb=%ld\n", QDateTime::currentMSecsSinceEpoch(),
                ResidentKilobytes());
    std::fflush(stdout);
}

class LineWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(Qt::white);
        // A Japanese line, as the reader's first page is: the font fallback is part of it.
        painter.drawText(10, 30, QStringLiteral("吾輩は猫である。名前はまだ無い。"));
        if (reported_)
            return;
        reported_ = true;
        ReportFirstPaint();
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }

private:
    bool reported_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LineWindow window;
    window.resize(591, 153);
    window.show();
    return app.exec();
}
