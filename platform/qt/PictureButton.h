#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace platform {

// A button that is a picture: a normal one and a highlighted one shown while the mouse is over it.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Art { Open, Start, Help, Close };

    PictureButton(QWidget* parent, const QString& objectName, const QString& caption, Art art, QRect geometry);
    void setHighlighted(bool highlighted);
    bool highlighted() const { return m_highlighted; }

    // Our own artwork: a bevelled plate with a glyph and the caption.
    static QPixmap picture(Art art, const QString& caption, QSize size, bool highlighted);

signals:
    void hovered(); // the mouse moved onto the button

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_bright;
    bool m_highlighted = false;
};

} // namespace platform
