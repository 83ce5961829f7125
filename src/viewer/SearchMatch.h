#pragma once
// Where the last term search landed: the matched characters, drawn highlighted while they
// are on screen. The characters are kept with the position, so a match never lights up
// characters of another text that came in since.
#include <QString>
#include <QStringView>
#include <cstdint>

struct SearchMatch {
    int32_t start = 0; // 1-based position of the match; 0: none
    QString matched;   // the characters found there

    void set(const QString& text, int32_t position, qsizetype length)
    {
        start = position;
        matched = text.mid(position - 1, length);
    }
    void clear() { *this = {}; }

    // True when position lies within the match and the text still holds it there.
    bool covers(const QString& text, int32_t position) const
    {
        if (start < 1 || position < start || position - start >= matched.size())
            return false;
        return QStringView(text).mid(start - 1, matched.size()) == matched;
    }
};
