#pragma once

#include <string>

namespace kivolingo {

// The editor as the file commands and the compile see it: its text (UTF-8 lines ending in '\n') and its
// modified flag.
class SourceEditor {
public:
    virtual ~SourceEditor() = default;
    virtual std::string text() const = 0;
    // Replaces the text and clears the modified flag.
    virtual void setText(const std::string& text) = 0;
    virtual bool modified() const = 0;
    virtual void setModified(bool modified) = 0;
};

} // namespace kivolingo
