/*
 * Draws the chip artwork once, at construction, and keeps it for callers.
 */
#include "ImageHolderWindow.h"

#include "ChipArtwork.h"

namespace kivosim {

ImageHolderWindow::ImageHolderWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window), m_background(chipArtwork())
{
    setObjectName("TIGForm");
    hide();
}

} // namespace kivosim
