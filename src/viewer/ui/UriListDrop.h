#pragma once
// Files dropped from a file manager and links dropped from a browser arrive as a list of
// addresses (text/uri-list). They are opened as the command line's arguments are: a local
// file by its path, an http, https or file address as it is. A drop with no such address
// (text alone, or only addresses of other kinds) is not one of these.
#include <QStringList>

class QMimeData;

QStringList DroppedLocations(const QMimeData& data);
