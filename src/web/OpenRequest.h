#pragma once
// What the reader is handed to open (a command-line argument, a later start's, a dropped
// file or link) and how: a text file is read and becomes the current text as a paste does;
// a page file (.html, .htm, .xhtml) or an http or https address is loaded by the browser
// window as if typed into it (a page file keeps its file:// address, so its relative links
// work). A file: address of this machine is its file (the desktop hands files over as such
// addresses): a text file in it is read as text, not fetched. Anything else is refused with
// the reason in Japanese.
#include <QString>

struct OpenRequest {
    enum class Kind { Text, Page, Refused };
    Kind kind = Kind::Refused;
    QString name; // as the status line names it: the file's name, or the address
    QString url;  // Page: the address to load
    QString text; // Text: the decoded text, CR LF line ends
    QString note; // Text: the status line's word on it; Refused: why not
};

// The cap on a text or page file opened this way (as on clip.txt and clip.html).
inline constexpr qint64 kOpenFileCap = qint64(256) << 20;

// A path made absolute against workingFolder (a later start runs in a folder of its own);
// addresses are left as they are.
QString AbsoluteLocation(const QString& argument, const QString& workingFolder);

// The request for an absolute path or an address; a text file is read and decoded here.
OpenRequest ResolveOpenRequest(const QString& given);
