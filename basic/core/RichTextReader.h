#pragma once

#include <string>

namespace kivolingo {

// The text of a rich-text document, as UTF-8 with '\n' at each paragraph or line break. Groups that hold no
// text of the document (font and colour tables, pictures, ignorable destinations) are passed over, and control
// words it does not know are dropped without their text being lost. Unbalanced braces, a truncated escape or a
// document that ends inside a group make it fail.
struct RichText {
    bool ok = false;
    std::string error;
    std::string text;
};

RichText readRichText(const std::string& document);

} // namespace kivolingo
