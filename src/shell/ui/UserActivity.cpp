#include "shell/ui/UserActivity.h"

#include <QCoreApplication>
#include <QEvent>

UserActivity::UserActivity(std::function<void()> onActivity) : onActivity_(std::move(onActivity))
{
    QCoreApplication::instance()->installEventFilter(this);
}

UserActivity::~UserActivity()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool UserActivity::IsActivity(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}

bool UserActivity::eventFilter(QObject* watched, QEvent* event)
{
    // Input reaches a window and then each widget it passes through; counting it again only
    // restarts the same count.
    if (IsActivity(*event) && onActivity_)
        onActivity_();
    return QObject::eventFilter(watched, event);
}
