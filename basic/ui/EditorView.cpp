/*
 * Presents a QTextEdit document as numbered plain lines. Text goes in and out as std::string, and
 * the modified state is the document's own flag. Line numbers are Qt block numbers counted from 0,
 * so an index into lines(), the number sent by lineClicked and the arguments of SelectLine and
 * markLine all mean the same line.
 */
#include "EditorView.h"

#include "platform/qt/Fonts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>

namespace kivolingo {

EditorView::EditorView(QWidget* parent) : QTextEdit(parent)
{
    setObjectName("Editor");
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setTabChangesFocus(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFont(platform::fonts::courierNew(13));
    setTextColor(Qt::black);
}

std::string EditorView::text() const
{
    return toPlainText().toStdString();
}

void EditorView::setText(const std::string& text)
{
    setPlainText(QString::fromStdString(text));
    setModified(false);
}

bool EditorView::modified() const
{
    return document()->isModified();
}

void EditorView::setModified(bool modified)
{
    document()->setModified(modified);
}

// An empty document still has one block, so the result holds at least one string; a text ending in
// a newline gives an empty last one.
std::vector<std::string> EditorView::lines() const
{
    std::vector<std::string> result;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        result.push_back(block.text().toStdString());
    }
    return result;
}

// A number past the last line moves the focus but leaves caret and selection alone.
void EditorView::SelectLine(int line)
{
    setFocus();
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid()) {
        return;
    }
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void EditorView::removeSelection()
{
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    // textCursor() returned a copy, so the change takes effect only here.
    setTextCursor(cursor);
}

// The new list replaces the earlier one, so at most one line is red, and red == false clears the
// mark whatever the line.
void EditorView::markLine(int line, bool red)
{
    QList<ExtraSelection> marks;
    const QTextBlock block = document()->findBlockByNumber(line);
    if (red && block.isValid()) {
        ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        mark.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        mark.format.setForeground(Qt::red);
        marks.append(mark);
    }
    setExtraSelections(marks);
}

void EditorView::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    emit lineClicked(cursorForPosition(event->position().toPoint()).blockNumber());
}

void EditorView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    QTextCursor cursor = textCursor();
    const QString before = cursor.block().text().left(cursor.positionInBlock());
    qsizetype indent = 0;
    // With the caret after two of four leading blanks, only those two are copied.
    while (indent < before.size() && (before[indent] == ' ' || before[indent] == '\t')) {
        ++indent;
    }
    cursor.insertText("\n" + before.left(indent));
    setTextCursor(cursor);
}

} // namespace kivolingo
