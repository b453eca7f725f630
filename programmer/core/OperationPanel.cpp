/*
 * Paints lamps and the progress bar, remembering the bar length last painted so that progress()
 * can skip a repaint that would change nothing.
 */
#include "OperationPanel.h"

#include "ProgrammerPageDrawing.h"

#include <string>

namespace kivoburner {

void OperationPanel::lamp(const char* name)
{
    // Without this, progress() could take the emptied bar for one already painted.
    if (drawLamp(m_canvas, name) && std::string(name) == "bar") {
        m_barLength = 0;
    }
}

void OperationPanel::progress(int length)
{
    if (length != m_barLength) {
        drawProgressBar(m_canvas, length);
        m_barLength = length;
    }
}

void OperationPanel::reset(bool withVoltage)
{
    lamp("bar");
    if (withVoltage) {
        lamp("vmed");
    }
    lamp("funca");
    lamp("funcb");
}

} // namespace kivoburner
