#pragma once

#include <QImage>
#include <QWidget>

namespace platform {

// A paint box: draws the picture it is given at (0,0), nothing else.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const QString& objectName, QRect geometry);

    QImage& picture() { return m_picture; }
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

} // namespace platform
