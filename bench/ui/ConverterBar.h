#pragma once

#include <QObject>

class QLineEdit;
class QSlider;
class QWidget;

namespace kivobench {

// The converter's input voltage: a vertical bar beside the converter part (position 4095 at the bottom is 0 volts,
// one step a millivolt) and the box that shows it in volts. Both are on the board only while the converter is.
class ConverterBar : public QObject {
    Q_OBJECT
public:
    ConverterBar(QWidget* mainWindow, int& position);

    // Beside the converter whose corner is at (left, top).
    void showBeside(int left, int top);
    // Off the board while its converter is being moved; the voltage stays.
    void hide();
    // Off the board with its converter: the next one starts at 0 volts.
    void remove();

    QSlider* bar() const { return m_bar; }
    QLineEdit* voltage() const { return m_voltage; }

private:
    int& m_position;
    QSlider* m_bar;
    QLineEdit* m_voltage;
};

} // namespace kivobench
