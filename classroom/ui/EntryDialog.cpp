/*
 * Builds the Scribble Pad dialog at fixed positions and moves values between its widgets and a
 * ScribblePad held by reference, which must outlive the dialog. load() copies the pad into the
 * widgets, and OK copies them back through DataValueCheck before closing; Cancel copies nothing
 * back. Key presses in the two number boxes go through eventFilter before the boxes see them.
 */
#include "EntryDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kivoclass {
namespace {

QFrame* bevel(QWidget* parent, const QString& name, QRect geometry, QFrame::Shadow shadow)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    frame->setFrameStyle(QFrame::Box | shadow);
    return frame;
}

QLabel* boldLabel(QWidget* parent, const QString& name, QPoint at, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->move(at);
    return label;
}

QLineEdit* numberBox(QWidget* parent, const QString& name, QRect geometry)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    // At most eight characters, one for each binary digit of a byte.
    box->setMaxLength(8);
    return box;
}

} // namespace

EntryDialog::EntryDialog(ScribblePad& pad, QWidget* parent)
    : QDialog(parent), m_pad(pad), m_entry1(numberBox(this, QStringLiteral("Entry1"), {24, 24, 73, 24})),
      m_entry2(numberBox(this, QStringLiteral("Entry2"), {24, 72, 73, 24})),
      m_label2(boldLabel(this, QStringLiteral("Label2"), {112, 76}, QStringLiteral("Number B"))),
      m_previousAnswer(new QCheckBox(QStringLiteral("Use Previous Answer"), this))
{
    setObjectName(QStringLiteral("EntryForm"));
    setFixedSize(201, 203);
    // The boxes and the check box already exist from the initialiser list, and a newer sibling is
    // stacked above older ones. Lowering the frames keeps them from covering the boxes.
    bevel(this, QStringLiteral("Bevel3"), {8, 8, 185, 105}, QFrame::Sunken)->lower();
    bevel(this, QStringLiteral("Bevel1"), {16, 16, 89, 41}, QFrame::Raised)->lower();
    bevel(this, QStringLiteral("Bevel2"), {16, 64, 89, 41}, QFrame::Raised)->lower();
    bevel(this, QStringLiteral("Bevel4"), {8, 144, 185, 50}, QFrame::Sunken)->lower();
    boldLabel(this, QStringLiteral("Label1"), {112, 28}, QStringLiteral("Number A"));
    m_previousAnswer->setObjectName(QStringLiteral("ansRB"));
    m_previousAnswer->setGeometry(30, 120, 145, 17);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setGeometry(16, 152, 73, 33);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    cancel->setGeometry(112, 152, 73, 33);
    connect(ok, &QPushButton::clicked, this, &EntryDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_entry1->installEventFilter(this);
    m_entry2->installEventFilter(this);
    // Must come last, as load() looks up Bevel2 by its object name.
    load();
}

void EntryDialog::load()
{
    setWindowTitle(QString::fromStdString(m_pad.caption));
    m_entry1->setText(QString::fromStdString(m_pad.entry1));
    m_entry2->setText(QString::fromStdString(m_pad.entry2));
    m_entry2->setVisible(m_pad.numberBShown);
    m_label2->setVisible(m_pad.numberBShown);
    // This frame has no member, so its name must match the one given in the constructor; otherwise
    // findChild returns null and the call fails.
    findChild<QFrame*>(QStringLiteral("Bevel2"))->setVisible(m_pad.numberBShown);
    m_previousAnswer->setVisible(m_pad.previousAnswerShown);
    m_previousAnswer->setChecked(m_pad.usePreviousAnswer);
}

bool EntryDialog::run()
{
    // The pad may have been set up for another lesson since the dialog was built, so the widgets
    // are refreshed before each showing.
    load();
    return exec() == QDialog::Accepted;
}

bool EntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_entry1 || watched == m_entry2)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // These keys carry a control character as text and would otherwise reach the number
        // filter. They must pass for the box to delete and for the default OK button to react.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            return false;
        }
        // Moving the cursor types nothing; only what would be typed is filtered.
        if (text.isEmpty()) {
            return false;
        }
        // Returning true swallows the key, so the result of passNumberKey is inverted: a key it
        // accepts goes on to the box. The first argument tells it which box is typed in.
        return !passNumberKey(watched == m_entry1 ? 1 : 2, text.front().toLatin1());
    }
    return QDialog::eventFilter(watched, event);
}

void EntryDialog::okClicked()
{
    m_pad.entry1 = m_entry1->text().toStdString();
    // Box B is read even while hidden; it then still holds what load() put there.
    m_pad.entry2 = m_entry2->text().toStdString();
    m_pad.usePreviousAnswer = m_previousAnswer->isChecked();
    m_pad.entry1 = DataValueCheck(m_pad.entry1);
    m_pad.entry2 = DataValueCheck(m_pad.entry2);
    m_entry1->setText(QString::fromStdString(m_pad.entry1));
    m_entry2->setText(QString::fromStdString(m_pad.entry2));
    // Closes the dialog as accepted, which makes run() return true; by then the pad is already up
    // to date.
    accept();
}

} // namespace kivoclass
