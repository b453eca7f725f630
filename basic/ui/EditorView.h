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
    void removeSelection();
    // The break line's text shows red; the mark is no part of the text, so it is neither saved nor a change.
    void markLine(int line, bool red);

signals:
    // The line under a released mouse button, by the editor's own hit test.
    void lineClicked(int line);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace kivolingo
