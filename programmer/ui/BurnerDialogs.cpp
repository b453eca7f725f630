/*
 * Builds the programmer's four small dialogs with fixed pixel layouts. The caller loads one
 * through prepare, or showIcon for the icon, and reads the entry back through the getters once the
 * dialog has been accepted. ChipDialog differs in that it works on the caller's own device table
 * and reloads it while open, so prepare has to run before the user can touch it. The save range
 * and calibration dialogs check their fields on OK and stay open when the entry is refused.
 */
#include "BurnerDialogs.h"

#include "BurnerArt.h"

#include "programmer/core/SaveRange.h"

#include "platform/core/Messages.h"
#include "platform/qt/Widgets.h"

#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace kivoburner {
namespace {

// The name becomes the object name, and the parent widget owns the button and deletes it.
QPushButton* button(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

// Hex digits only, shown in upper case, at most four.
void makeHexField(QLineEdit* edit)
{
    edit->setMaxLength(4);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,4}")), edit));
    // textEdited fires for the user's typing but not for setText, so the rewrite does not call
    // itself. setText moves the cursor to the end, hence the saved position: a digit typed in the
    // middle leaves the cursor right behind it.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int cursor = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(cursor);
    });
}

} // namespace

ChipDialog::ChipDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChipFm"));
    setWindowTitle(QStringLiteral("Chip"));
    platform::setFixedClientSize(this, 184, 117);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("PicList"));
    m_list->setGeometry(5, 4, 89, 108);
    auto* group = new QGroupBox(QStringLiteral("Chip"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(99, 0, 78, 55);
    m_pic = new QRadioButton(QStringLiteral("PIC"), group);
    m_pic->setObjectName(QStringLiteral("PicRB"));
    m_pic->setGeometry(8, 16, 66, 16);
    m_pic->setChecked(true);
    m_eeprom = new QRadioButton(QStringLiteral("EEPROM"), group);
    m_eeprom->setObjectName(QStringLiteral("EepRB"));
    m_eeprom->setGeometry(8, 34, 68, 16);
    QPushButton* ok = button(this, "OKButt", QStringLiteral("OK"), QRect(100, 59, 79, 25));
    ok->setDefault(true);
    QPushButton* cancel = button(this, "CanButt", QStringLiteral("Cancel"), QRect(100, 87, 79, 25));
    // OK with no row selected closes the dialog as a cancel, so an accepted dialog had a choice
    // when it closed.
    connect(ok, &QPushButton::clicked, this, [this] { chosen() ? accept() : reject(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked comes from the user and not from setChecked, so the setChecked in prepare does not
    // reload the table. The reload changes the caller's table at once, without waiting for OK.
    connect(m_eeprom, &QRadioButton::clicked, this, [this] {
        setCursor(Qt::WaitCursor);
        m_table->useSerialEeproms();
        fill();
        unsetCursor();
    });
    connect(m_pic, &QRadioButton::clicked, this, [this] {
        m_table->GetPICIniFile(m_tableFile);
        fill();
    });
}

// Only the table's address is kept, so the table must outlive the dialog's use of it. The file
// path is copied for a later switch back to PIC.
void ChipDialog::prepare(DeviceTable& table, bool eepromChoice, const std::filesystem::path& tableFile)
{
    m_table = &table;
    m_tableFile = tableFile;
    (eepromChoice ? m_eeprom : m_pic)->setChecked(true);
    fill();
}

void ChipDialog::fill()
{
    // Rows follow the order of names(), which lets chosen return a row number as the index into
    // that list. Clearing also drops the selection, so after a switch of kind a name must be
    // picked again.
    m_list->clear();
    for (const std::string& name : m_table->names()) {
        m_list->addItem(QString::fromStdString(name));
    }
}

bool ChipDialog::eepromChoice() const
{
    return m_eeprom->isChecked();
}

std::optional<int> ChipDialog::chosen() const
{
    // A row can be current without being selected, so both are tested before it counts as a
    // choice.
    const int row = m_list->currentRow();
    return row >= 0 && m_list->currentItem() && m_list->currentItem()->isSelected() ? std::optional<int>(row)
                                                                                    : std::nullopt;
}

SaveRangeDialog::SaveRangeDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SaveFm"));
    setWindowTitle(QStringLiteral("Save Range"));
    platform::setFixedClientSize(this, 184, 119);
    auto* fromLabel = new QLabel(QStringLiteral("From"), this);
    fromLabel->setGeometry(40, 20, 40, 16);
    auto* toLabel = new QLabel(QStringLiteral("To"), this);
    toLabel->setGeometry(104, 20, 40, 16);
    m_fromEdit = new QLineEdit(QStringLiteral("0000"), this);
    m_fromEdit->setObjectName(QStringLiteral("SaveFromEd"));
    m_fromEdit->setGeometry(40, 40, 41, 21);
    m_toEdit = new QLineEdit(QStringLiteral("0000"), this);
    m_toEdit->setObjectName(QStringLiteral("SaveToEd"));
    m_toEdit->setGeometry(104, 40, 41, 21);
    makeHexField(m_fromEdit);
    makeHexField(m_toEdit);
    QPushButton* ok = button(this, "BitBtn1", QStringLiteral("OK"), QRect(16, 80, 75, 25));
    QPushButton* cancel = button(this, "BitBtn2", QStringLiteral("Cancel"), QRect(96, 80, 75, 25));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &SaveRangeDialog::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The numbers are shown as four digits, 0x3ff as "03FF", and should lie within 0 to FFFF because
// the fields hold no more. The device pointer is kept until OK, so the record must live that long.
void SaveRangeDialog::prepare(int from, int to, const ChipRecord* device)
{
    m_device = device;
    m_fromEdit->setText(QStringLiteral("%1").arg(from, 4, 16, QLatin1Char('0')).toUpper());
    m_toEdit->setText(QStringLiteral("%1").arg(to, 4, 16, QLatin1Char('0')).toUpper());
    m_fromEdit->setFocus();
}

void SaveRangeDialog::ok()
{
    // Padding makes an empty field "0000" and "1F" "001F", so the conversions below always have
    // digits to read.
    for (QLineEdit* edit : {m_fromEdit, m_toEdit}) {
        edit->setText(edit->text().rightJustified(4, QLatin1Char('0')));
    }
    // The results are stored before the check, so a refused range also lands in from() and to();
    // they count only after the dialog was accepted.
    m_from = m_fromEdit->text().toInt(nullptr, 16);
    m_to = m_toEdit->text().toInt(nullptr, 16);
    if (const std::optional<std::string> error = checkSaveRange(m_from, m_to, m_device)) {
        platform::showMessage(*error, platform::MessageType::Error);
        return;
    }
    accept();
}

IconDialog::IconDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IconFm"));
    setWindowTitle(QStringLiteral("ICON"));
    platform::setFixedClientSize(this, 149, 89);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(8, 8, 32, 32);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("Label1"));
    m_text->setGeometry(48, 29, 95, 16);
    QPushButton* ok = button(this, "BitBtn1", QStringLiteral("OK"), QRect(37, 56, 75, 25));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

CalDialog::CalDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CalFm"));
    setWindowTitle(QStringLiteral("OSCAL VALUE"));
    platform::setFixedClientSize(this, 190, 100);
    m_prefix = new QLabel(QStringLiteral("34"), this);
    m_prefix->setObjectName(QStringLiteral("OscLab"));
    m_prefix->setGeometry(68, 20, 20, 17);
    m_prefix->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 13px;"));
    m_value = new QLineEdit(QStringLiteral("00"), this);
    m_value->setObjectName(QStringLiteral("CalEd"));
    m_value->setGeometry(88, 18, 25, 21);
    makeHexField(m_value);
    // Has to follow makeHexField, which sets the limit to four.
    m_value->setMaxLength(2);
    QPushButton* ok = button(this, "BitBtn1", QStringLiteral("OK"), QRect(16, 64, 75, 25));
    QPushButton* cancel = button(this, "BitBtn2", QStringLiteral("Cancel"), QRect(104, 64, 75, 25));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace kivoburner

namespace kivoburner {

void CalDialog::prepare(const std::string& prefix, const std::string& value)
{
    m_prefix->setText(QString::fromStdString(prefix));
    m_value->setText(QString::fromStdString(value));
    m_value->setFocus();
}

// Returns the field's digits alone, without the fixed prefix.
std::string CalDialog::value() const
{
    return m_value->text().toStdString();
}

// OK needs a value: one digit gets a leading 0, an empty field keeps the dialog open. Cancel always closes.
void CalDialog::done(int result)
{
    // Both accept and reject of QDialog end in done, so this one place sees each way of closing.
    // The padding comes before the base call, which emits accepted and finished, so a listener
    // reading value() gets "07" and not "7".
    if (result == QDialog::Accepted) {
        if (m_value->text().isEmpty()) {
            return;
        }
        m_value->setText(m_value->text().rightJustified(2, QLatin1Char('0')));
    }
    QDialog::done(result);
}

} // namespace kivoburner

namespace kivoburner {

void IconDialog::showIcon(const std::string& file)
{
    QImage picture(QDir::current().filePath(QString::fromStdString(file)));
    if (picture.isNull()) {
        picture = fuseIconPicture(QString::fromStdString(file));
    }
    // The copy crops to the top left 32 x 32 pixels and does not scale; a smaller picture is
    // filled out to that size.
    m_image->setPixmap(QPixmap::fromImage(picture.copy(0, 0, 32, 32)));
    m_text->setText(QString::fromStdString(file));
    // open shows the dialog window-modal and returns at once, without waiting for OK.
    open();
}

} // namespace kivoburner
