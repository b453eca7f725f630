/*
 * A separate window around one read-only text box whose content showText replaces as a whole;
 * closing only hides it, so the text is still there when it is shown again.
 */
#include "SourceWindow.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/Widgets.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kivolingo {

SourceWindow::SourceWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("SourceFm");
    setWindowTitle("Source Code");
    resize(325, 238);
    platform::makeStayOnTop(this);
    m_parseMemo = new QPlainTextEdit(this);
    m_parseMemo->setObjectName("ParseMemo");
    m_parseMemo->setReadOnly(true);
    m_parseMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_parseMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_parseMemo->setFont(platform::fonts::courierNew(13));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_parseMemo);
}

void SourceWindow::showText(const QStringList& lines)
{
    m_parseMemo->setPlainText(lines.join('\n'));
}

void SourceWindow::clearText()
{
    m_parseMemo->clear();
}

QString SourceWindow::text() const
{
    return m_parseMemo->toPlainText();
}

// closed goes out after the base class has handled the event, whether the frame or close() caused
// it; the main window relies on it to reset its button.
void SourceWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

} // namespace kivolingo
