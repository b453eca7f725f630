/*
 * Helpers for laying out forms and building menus, with a coloured label panel and a button. A
 * Panel keeps its two colours in members and applyColours() copies them into the palette, so each
 * colour change passes through there. The menu helpers name whatever they create so that it can be
 * looked up later.
 */
#include "Widgets.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace platform {

void setFixedClientSize(QWidget* form, int width, int height)
{
    form->setFixedSize(width, height);
}

void centreOnScreen(QWidget* form)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Uses the form's present size, so fix the size first. On a 1920x1080 area the centre is
        // (959,539), and a 400x300 form goes to (759,389).
        form->move(area.center() - QPoint(form->width() / 2, form->height() / 2));
    }
}

void makeStayOnTop(QWidget* form)
{
    // Qt hides a visible widget when its window flags change, so this belongs before show().
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

Panel::Panel(QWidget* parent, const QString& objectName, QRect geometry, const QString& caption)
    : QLabel(caption, parent)
{
    setObjectName(objectName);
    setGeometry(geometry);
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Without this the label would not paint the palette's Window colour behind its text.
    setAutoFillBackground(true);
    applyColours();
}

void Panel::setColours(QColor background, QColor text)
{
    m_background = background;
    m_text = text;
    applyColours();
}

void Panel::setTextColour(QColor text)
{
    m_text = text;
    applyColours();
}

void Panel::setFontPixelSize(int pixels, bool bold)
{
    QFont f = font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    setFont(f);
}

void Panel::applyColours()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, m_background);
    p.setColor(QPalette::WindowText, m_text);
    setPalette(p);
}

void Panel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

SpeedButton::SpeedButton(QWidget* parent, const QString& objectName, QRect geometry, const QString& caption)
    : QToolButton(parent)
{
    setObjectName(objectName);
    setGeometry(geometry);
    setText(caption);
    setAutoRaise(false);
}

QMenu* addMenu(QMenuBar* bar, const QString& objectName, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(objectName);
    // The menu's action is a separate object and gets its own name: "file" gives "fileAction".
    menu->menuAction()->setObjectName(objectName + QStringLiteral("Action"));
    return menu;
}

QMenu* addSubMenu(QMenu* menu, const QString& objectName, const QString& caption)
{
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(objectName);
    sub->menuAction()->setObjectName(objectName + QStringLiteral("Action"));
    return sub;
}

QAction* addEntry(QMenu* menu, const QString& objectName, const QString& caption, bool checkable, bool checked)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(objectName);
    action->setCheckable(checkable);
    // Must follow setCheckable(), because an action that is not checkable ignores setChecked().
    action->setChecked(checked);
    return action;
}

} // namespace platform
