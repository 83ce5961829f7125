/*
 * Declares the Prompter that asks through message boxes, parented to a widget that may be null.
 */
#pragma once
#include "core/Prompter.h"

class QWidget;

// Asks with modal message boxes whose buttons carry Japanese captions.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    bool askYesNo(const QString& text, const QString& title) override;
    bool askOkCancel(const QString& text, const QString& title) override;
    void inform(const QString& text, const QString& title) override;
    void informAbove(const QString& text, const QString& title) override;

    // informAbove raises its box every 250 ms, twelve times, so it comes forward again for about
    // three seconds.
    static constexpr int kAboveTickMs = 250;
    static constexpr int kAboveTicks = 12;

private:
    QWidget* parent_;
};
