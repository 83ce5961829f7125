/*
 * Trims the list at the last comma within maxChars, so only whole, newest starts remain.
 */
#include "core/PageStarts.h"

QString KeepNewestPageStarts(const QString& list, qsizetype maxChars)
{
    if (list.size() <= maxChars)
        return list;
    if (maxChars <= 0)
        return {};
    const qsizetype cut = list.lastIndexOf(u',', maxChars);
    return cut > 0 ? list.first(cut) : QString();
}
