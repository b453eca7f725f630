#pragma once

class QImage;
class QWidget;

namespace kivosim {

// The run's own controls and pictures on the main window, added to its client area when the window has not
// laid them out itself (each is looked for by objectName first): the Reset button, the start-up gauges and
// their panel, the power mark, the oscillator strip, the sleep cap over the code panel, the indirect-access
// marker and the calculator panel over the picture.
void addAnimationWidgets(QWidget* client);

// The calculator's picture for one phase, Cal1 .. Cal7.
QImage calculatorPicture(int phase);

} // namespace kivosim
