#pragma once

#include "basic/core/SourceEditor.h"

#include <QTextEdit>

namespace kivolingo {

// The source editor: plain lines in a fixed-pitch font, no wrapping, tabs kept as text; Enter starts the new
// line with the blanks and tabs that stand before the caret on the current one.
class EditorView final : public QTextEdit, public SourceEditor {
    Q_OBJECT
public:
    explicit EditorView(QWidget* parent);

    std::string text() const override;
    void setText(const std::string& text) override;
    bool modified() const override;
    void setModified(bool modified) override;

    // Selects editor line n (0-based) and scrolls it into view.
    void SelectLine(int line);
    std::vector<std::string> lines() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kivolingo
