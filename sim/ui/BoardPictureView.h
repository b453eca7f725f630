#pragma once

#include "sim/core/BoardSession.h"

#include <QWidget>

namespace kivosim {

// The pictures at the ports while a board mode is on, in place of the module pictures: a space scene at each
// port in real-world mode; in analog mode the converter module on PORTA (lamps POWER and READ, lines RA0 and
// RA1) and its eight DIGITAL DATA lines on PORTB. Lit parts are red, dark ones maroon.
class BoardPictureView : public QWidget {
public:
    enum class Port { A, B };
    BoardPictureView(QWidget* parent, Port port);

    void show(const BoardSessionView& view);
    QImage picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void drawSpace();
    void drawConverter(const AnalogPicture& analog);
    void drawDataLines(std::uint8_t value);

    Port m_port;
    QImage m_picture;
};

} // namespace kivosim
