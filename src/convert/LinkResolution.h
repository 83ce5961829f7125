#pragma once
// Where a link of the page points. Absolute targets (fragments, web, mail and ftp addresses)
// stay as written; a protocol-relative "//host/..." takes the page's scheme; anything else is
// put behind the page's base or folder. The first relative link cuts page.PageUrl back to its
// folder, and it stays so after the conversion.
#include <string>
#include <string_view>

#include "convert/ConversionPage.h"

// The target in two pieces to be written one after the other (back may be empty): a page has
// thousands of links, and each goes straight into the URL list without a string of its own.
// The pieces point into value, into page's addresses or to static text, and stay valid until
// page changes.
struct ResolvedLink {
    std::u16string_view front;
    std::u16string_view back;
};

ResolvedLink ResolveLink(std::u16string_view value, ConversionPage& page);
