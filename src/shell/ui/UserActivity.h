#pragma once
// The user's activity in every window of the program: a key, a click, the wheel or the
// mouse moving over any of them. The viewer's idle hide counts from the last of these, so
// typing in the main frame or a dialog keeps the viewer (and the frame) on screen.
#include <QObject>
#include <functional>

class UserActivity : public QObject {
public:
    // Watches the whole application from construction to destruction.
    explicit UserActivity(std::function<void()> onActivity);
    ~UserActivity() override;

    static bool IsActivity(const QEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onActivity_;
};
