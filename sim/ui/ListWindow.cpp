#include "ListWindow.h"

#include "StringGrid.h"
#include "platform/qt/Widgets.h"

#include <QScrollBar>

namespace kivosim {

ListWindow::ListWindow(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName("TListForm");
    setWindowTitle(QString(32, QLatin1Char(' ')) + "List Window");
    platform::makeStayOnTop(this);
    platform::setFixedClientSize(this, 387, 66);

    m_grid = new StringGrid(this, "CodeGrid", 4, {20, 64, 64, 214}, 16);
    m_grid->setGeometry(0, 0, 366, 66);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setEnabled(false); // the window itself takes the mouse
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName("CodeScroll");
    m_scroll->setGeometry(368, 0, 19, 66);
    m_scroll->setRange(1, 1024);
    m_scroll->setPageStep(4);
}

} // namespace kivosim
