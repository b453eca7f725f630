#pragma once

#include <QImage>
#include <QWidget>

namespace kivosim {

// Holds the pictures the animation draws from; never shown.
class ImageHolderWindow : public QWidget {
    Q_OBJECT
public:
    explicit ImageHolderWindow(QWidget* mainWindow);

    const QImage& background() const { return m_background; }

private:
    QImage m_background;
};

} // namespace kivosim
