#pragma once

#include <QColor>
#include <QLabel>
#include <QToolButton>

class QMenu;
class QMenuBar;
class QAction;

namespace platform {

// A form's client area is fixed at the size the window was laid out for.
void setFixedClientSize(QWidget* form, int width, int height);
// Centre a top-level form on the screen it will show on.
void centreOnScreen(QWidget* form);
// Side windows that stay above their main window.
void makeStayOnTop(QWidget* form);

// The platform's panel: a bevelled box with a centred caption, colours and an optional double-click.
class Panel : public QLabel {
    Q_OBJECT
public:
    Panel(QWidget* parent, const QString& objectName, QRect geometry, const QString& caption = {});
    void setColours(QColor background, QColor text);
    void setTextColour(QColor text);
    QColor textColour() const { return m_text; }
    QColor backgroundColour() const { return m_background; }
    void setFontPixelSize(int pixels, bool bold = true);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void applyColours();
    QColor m_background = Qt::lightGray;
    QColor m_text = Qt::black;
};

// The platform's speed button: flat, with an optional group-down state.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(QWidget* parent, const QString& objectName, QRect geometry, const QString& caption = {});
};

// Menu entries are found by objectName in tests; captions keep their '&' accelerators.
QMenu* addMenu(QMenuBar* bar, const QString& objectName, const QString& caption);
QMenu* addSubMenu(QMenu* menu, const QString& objectName, const QString& caption);
QAction* addEntry(QMenu* menu, const QString& objectName, const QString& caption, bool checkable = false,
                  bool checked = false);

} // namespace platform
