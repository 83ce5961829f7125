#pragma once
// The page-start list (page starts newest first, joined by ",") as the stored files keep it:
// a file the reader caps must not outgrow its cap with a long text read in a small window,
// so the list gives up its oldest starts first.
#include <QString>

// The list cut to at most maxChars characters at a comma, keeping its newest starts; a list
// that fits comes back as it is.
QString KeepNewestPageStarts(const QString& list, qsizetype maxChars);
