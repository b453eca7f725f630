#include "EnterDataDialog.h"

#include "platform/qt/Widgets.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kivosim {
namespace {

QRadioButton* radioButton(QGroupBox* group, const QString& objectName, const QString& caption, bool checked)
{
    auto* button = new QRadioButton(caption, group);
    button->setObjectName(objectName);
    button->setChecked(checked);
    group->layout()->addWidget(button);
    return button;
}

int maxLengthOf(int radix)
{
    switch (radix) {
    case EnterDataDialog::Hex:
        return 2;
    case EnterDataDialog::Binary:
        return 8;
    default:
        return 3;
    }
}

} // namespace

EnterDataDialog::EnterDataDialog(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName("TInputForm");
    setWindowTitle("Enter Data");
    setModal(true);
    platform::makeStayOnTop(this);
    platform::setFixedClientSize(this, 208, 224);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName("Edit1");
    m_edit->setGeometry(16, 12, 176, 24);
    QFont f = m_edit->font();
    f.setPixelSize(13);
    f.setBold(true);
    m_edit->setFont(f);

    auto* mode = new QGroupBox("Mode", this);
    mode->setGeometry(8, 44, 92, 72);
    mode->setLayout(new QVBoxLayout);
    m_data = radioButton(mode, "DatRB", "Data", true);
    m_label = radioButton(mode, "TexRB", "Label", false);

    auto* radix = new QGroupBox("Radix", this);
    radix->setGeometry(108, 44, 92, 96);
    radix->setLayout(new QVBoxLayout);
    m_decimal = radioButton(radix, "DecRB", "Decimal", true);
    m_hex = radioButton(radix, "HexRB", "Hex", false);
    m_binary = radioButton(radix, "BinRB", "Binary", false);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OkButt");
    ok->setGeometry(16, 184, 80, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CanBut");
    cancel->setGeometry(112, 184, 80, 28);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    setRadix(Decimal);
}

void EnterDataDialog::setRadix(int radix)
{
    m_radix = radix;
    m_edit->setMaxLength(maxLengthOf(radix));
}

void EnterDataDialog::SetDataMode()
{
    m_edit->setMaxLength(maxLengthOf(m_radix));
}

void EnterDataDialog::SetTextMode()
{
    m_edit->setMaxLength(10);
}

void EnterDataDialog::done(int result)
{
    setWindowTitle("RAM Data");
    QDialog::done(result);
}

int EnterDataDialog::showModal()
{
    return m_show ? m_show(*this) : exec();
}

} // namespace kivosim
