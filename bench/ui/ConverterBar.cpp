/*
 * Ties a vertical slider and a read-only box to a position integer that the owner keeps and passes
 * by reference. A change of the slider's value writes the position and rewrites the text. Hiding
 * touches the widgets alone, while removing also moves the slider, and so changes the position
 * through the same handler.
 */
#include "ConverterBar.h"

#include "bench/core/ConverterModel.h"

#include <QLineEdit>
#include <QSlider>

namespace kivobench {

ConverterBar::ConverterBar(QWidget* mainWindow, int& position)
    : QObject(mainWindow), m_position(position), m_bar(new QSlider(Qt::Vertical, mainWindow)),
      m_voltage(new QLineEdit(mainWindow))
{
    m_bar->setObjectName("ADVolts");
    m_bar->setRange(0, ConverterModel::kTopPosition);
    m_bar->setPageStep(32);
    m_bar->setTickInterval(256);
    m_bar->setTickPosition(QSlider::TicksBothSides);
    m_bar->setInvertedAppearance(true); // position 0, the highest voltage, at the top
    m_bar->setInvertedControls(true);
    m_bar->resize(33, 113);
    m_bar->setValue(position);
    m_bar->setToolTip("Converter input voltage");
    m_voltage->setObjectName("VoltEdit");
    m_voltage->setReadOnly(true);
    m_voltage->resize(64, 21);
    m_voltage->setText(QString::fromStdString(converterVoltage(position)));
    connect(m_bar, &QSlider::valueChanged, this, [this](int value) {
        m_position = value;
        m_voltage->setText(QString::fromStdString(converterVoltage(value)));
    });
    // Comes after the connect, so the slider's move to kTopPosition is written to the owner's
    // position too; the value passed in does not outlast the constructor.
    remove();
}

void ConverterBar::hide()
{
    m_bar->hide();
    m_voltage->hide();
}

void ConverterBar::remove()
{
    hide();
    // valueChanged fires only on a real change, so repeated calls with the bar already at the
    // bottom do nothing more.
    m_bar->setValue(ConverterModel::kTopPosition);
}

void ConverterBar::showBeside(int left, int top)
{
    m_bar->move(left + 83, top + 1);
    // The box is 64 wide and starts at left + 13, so it ends at left + 77, six pixels before the
    // bar.
    m_voltage->move(left + 83 - 70, top);
    m_bar->show();
    m_voltage->show();
    m_bar->raise();
    m_voltage->raise();
}

} // namespace kivobench
