/*
 * Puts the hardware tutor on screen in a Qt window. The tutor holds the state and the widgets
 * mirror it: input handlers pass clicks, mouse moves and typed text to the tutor, and refresh
 * copies places, captions and visibility back. Buttons, entry box, EEPROM table and fly are
 * children of the lesson view. Since refresh touches all of them, the constructor builds them
 * first and starts the engine last.
 */
#include "HardwareWindow.h"

#include "HardwareArtwork.h"

#include "tutors/engine/ui/FilteredEdit.h"
#include "tutors/engine/ui/RasterImage.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kivohardware {
namespace {

// The parent owns the button. It starts hidden and shows only once refresh finds the tutor's
// control visible.
QPushButton* lessonButton(QWidget* parent, const QString& name, QColor text)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, text);
    button->setPalette(palette);
    button->hide();
    return button;
}

// Place and state come from the tutor's control, the size from the caller.
void placeControl(QWidget* widget, const tutors::LessonControl& control, int width, int height)
{
    widget->setGeometry(control.x, control.y, width, height);
    widget->setVisible(control.visible);
    widget->setEnabled(control.enabled);
}

} // namespace

// The base class is constructed before m_tutor, so ports() already has a complete TutorWindow to
// work on.
HardwareWindow::HardwareWindow()
    : TutorWindow("ZarvFm", "KivoHardware PIC16F84 Hardware Tutor", addHardwarePictures, "wdt"), m_tutor(ports())
{
    addView(m_tutor.engine(), "SpeedButton1");

    m_stopButton = lessonButton(view(), "StopButton", Qt::red);
    connect(m_stopButton, &QPushButton::clicked, this, [this] {
        m_tutor.StopButtonClick();
        refresh();
    });
    m_okButton = lessonButton(view(), "OKButton", Qt::darkGreen);
    connect(m_okButton, &QPushButton::clicked, this, [this] {
        m_tutor.OKButtonClick();
        refresh();
    });
    m_eepEdit = new tutors::FilteredEdit(view(), HardwareTutor::EepEditAccepts, 3);
    m_eepEdit->setObjectName("EepEdit");
    m_eepEdit->setStyleSheet("QLineEdit { background: red; color: white; font-weight: bold; }");
    m_eepEdit->hide();
    // textEdited fires for the user's typing but not for setText, so the text that refresh writes
    // into the box is not sent back to the tutor.
    connect(m_eepEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_tutor.EepEdit.caption = text.toStdString(); });
    buildEepromView();

    connect(view(), &tutors::LessonView::bgMouseMove, this, [this](int x, int y) {
        m_tutor.BgMouseMove(x, y);
        refresh();
    });
    connect(view(), &tutors::LessonView::bgMouseDown, this, [this](int x, int y) {
        m_tutor.BgMouseDown(x, y);
        refresh();
    });
    connect(view(), &tutors::LessonView::bgMouseUp, this, [this](int x, int y) {
        m_tutor.BgMouseUp(x, y);
        refresh();
    });
    m_fly = new QLabel(view());
    m_fly->setObjectName("FlyImage");
    m_fly->setGeometry(700, 376, 2, 2);
    m_fly->setStyleSheet("background: white;");
    m_tutor.FlyTimer.setOnTick([this] {
        m_tutor.FlyTimerTimer();
        refresh();
    });
    startEngine();
}

// Five rows of the simulated EEPROM under an "Addr" / "Data" heading; it takes no input.
void HardwareWindow::buildEepromView()
{
    // Row 0 serves as the heading, as the table's real headers are hidden, and rows 1 to 5 hold
    // the data. Row 6 stays empty, below the height set further down.
    m_eepGrid = new QTableWidget(7, 2, view());
    m_eepGrid->setObjectName("EepGrid");
    m_eepGrid->setGeometry(650, 60, 82, 85);
    m_eepGrid->horizontalHeader()->hide();
    m_eepGrid->verticalHeader()->hide();
    m_eepGrid->setFrameStyle(QFrame::NoFrame);
    m_eepGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_eepGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_eepGrid->setEnabled(false);
    // Disabled only so that it takes no input: its text stays black on white.
    QPalette palette = m_eepGrid->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    m_eepGrid->setPalette(palette);
    QFont font = m_eepGrid->font();
    font.setPixelSize(10);
    m_eepGrid->setFont(font);
    for (int column = 0; column < 2; ++column) {
        m_eepGrid->setColumnWidth(column, 40);
    }
    for (int row = 0; row < 7; ++row) {
        m_eepGrid->setRowHeight(row, 16);
        for (int column = 0; column < 2; ++column) {
            // Every cell gets its item here, owned by the table, because later code calls item()
            // and uses the result without a null check.
            m_eepGrid->setItem(row, column, new QTableWidgetItem());
        }
    }
    // Tall enough for the heading and all five rows: nothing of the lessons is drawn under it.
    m_eepGrid->resize(82, m_eepGrid->rowViewportPosition(5) + m_eepGrid->rowHeight(5) + 1);
    // The panel over the first data cell, where the write shows the new value dot by dot.
    m_eepPan = new QLabel(view());
    m_eepPan->setObjectName("EepPan");
    m_eepPan->setGeometry(650, 77, 40, 16);
    m_eepGrid->item(0, 0)->setText("Addr");
    m_eepGrid->item(0, 1)->setText("Data");
    for (int column = 0; column < 2; ++column) {
        m_eepGrid->item(0, column)->setBackground(QColor(0xC0, 0xC0, 0xC0));
    }
}

void HardwareWindow::refreshEepromView()
{
    m_eepGrid->move(m_tutor.EepGridX, 60);
    // Only the column varies. Row 77 belongs to the first data row: the table's top at 60 plus a
    // heading of 16 pixels, and one more.
    m_eepPan->move(m_tutor.EepPanX, 77);
    // Outside a write the panel keeps its last picture and is merely moved. During one, copy()
    // gives the pixmap's source pixels of its own.
    if (m_tutor.EepromWriting) {
        m_eepPan->setPixmap(QPixmap::fromImage(tutors::imageOver(m_tutor.EepImage).copy()));
    }
    m_eepPan->raise();
    for (int row = 0; row < 5; ++row) {
        // The tutor's rows start at 0 and the heading takes table row 0, so entry 0 goes to row 1.
        m_eepGrid->item(row + 1, 0)->setText(QString::fromStdString(m_tutor.EepGridRows[row].first));
        m_eepGrid->item(row + 1, 1)->setText(QString::fromStdString(m_tutor.EepGridRows[row].second));
    }
}

void HardwareWindow::refresh()
{
    placeControl(m_stopButton, m_tutor.StopButton, 97, 25);
    m_stopButton->setText(QString::fromStdString(m_tutor.StopButton.caption));
    placeControl(m_okButton, m_tutor.OKButton, 57, 25);
    m_okButton->setText(QString::fromStdString(m_tutor.OKButton.caption));
    placeControl(m_eepEdit, m_tutor.EepEdit, 33, 24);
    // Set only when different: setText moves the cursor to the end, which would disturb someone
    // typing in the middle of the text.
    if (m_eepEdit->text().toStdString() != m_tutor.EepEdit.caption) {
        m_eepEdit->setText(QString::fromStdString(m_tutor.EepEdit.caption));
    }
    refreshEepromView();
    m_fly->move(m_tutor.FlyImageX, m_tutor.FlyImageY);
    // Raised after the EEPROM panel, so the fly passes over it.
    m_fly->raise();
    view()->refresh();
}

// The lesson button is the window's cancel button: Esc presses it while it shows.
void HardwareWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_stopButton->isVisible()) {
        // click() runs the same handler as the mouse, refresh included. A disabled button ignores
        // it, but Esc is used up all the same.
        m_stopButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kivohardware
