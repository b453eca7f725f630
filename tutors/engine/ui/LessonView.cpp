/*
 * Builds the lesson screen from child widgets laid over a picture the engine paints, and keeps the
 * two in step. Apart from Exit, which only emits a signal, the controls call an engine handler
 * through act(), which then runs refresh() so that glyphs, list, panels and picture follow the new
 * state. Mouse events on the picture leave as signals for others to handle. The engine is held by
 * reference, so it must outlive the view.
 */
#include "LessonView.h"

#include "RasterImage.h"
#include "ToolbarGlyphs.h"

#include "platform/qt/Widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace tutors {
namespace {

QFrame* panel(QWidget* parent, const QString& name, QRect geometry, bool lowered)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    frame->setFrameStyle(QFrame::Panel | (lowered ? QFrame::Sunken : QFrame::Raised));
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    frame->setPalette(palette);
    return frame;
}

} // namespace

void LessonList::showPopup()
{
    // The slot is connected directly, so the engine's handler and the refresh have finished before
    // the popup opens.
    emit droppedDown();
    QComboBox::showPopup();
}

LessonView::LessonView(QWidget* parent, LessonEngine& engine, const QString& skipName)
    : QWidget(parent), m_engine(engine)
{
    setObjectName("Bg");
    setFixedSize(LessonEngine::kClientWidth, LessonEngine::kClientHeight);
    // Without tracking, move events would arrive only while a mouse button is held.
    setMouseTracking(true);

    QFrame* toolbar = panel(this, "Panel1", QRect(0, 0, 635, LessonEngine::kToolbarHeight), false);
    QFrame* buttons = panel(toolbar, "Panel2", QRect(6, 5, 427, 44), true);
    toolButton(buttons, "CloseSB", 7, 44, "Exit", "exit");
    connect(toolButton(buttons, "stopSB", 55, 44, "Stop", "stop"), &QToolButton::clicked, this,
            [this] { act([this] { m_engine.stopSBClick(); }); });
    m_start = toolButton(buttons, "startSB", 103, 44, "Start", "filmoff");
    connect(m_start, &QToolButton::clicked, this, [this] { act([this] { m_engine.startSBClick(); }); });
    m_pause = toolButton(buttons, "PauseButt", 151, 44, "Pause", "ccup");
    connect(m_pause, &QToolButton::clicked, this, [this] { act([this] { m_engine.PauseButtClick(); }); });
    connect(toolButton(buttons, "QuestionsSB", 199, 44, "Questions", "questions"), &QToolButton::clicked, this,
            [this] { act([this] { m_engine.questions().QuestionsSBClick(); }); });
    connect(toolButton(buttons, "NextSB", 247, 44, "Skip", "skip"), &QToolButton::clicked, this,
            [this] { act([this] { m_engine.NextSBClick(); }); });
    connect(toolButton(buttons, skipName, 295, 44, "Skip to interactive", "skipint"), &QToolButton::clicked, this,
            [this] { act([this] { m_engine.SkipSBClick(); }); });
    m_sound = toolButton(buttons, "SoundSB", 344, 44, "Sound", "Image1");
    connect(m_sound, &QToolButton::clicked, this, [this] { act([this] { m_engine.SoundSBClick(); }); });
    connect(toolButton(buttons, "HelpSB", 392, 28, "Help", "help"), &QToolButton::clicked, this, [this] {
        act([this] { m_engine.HelpSBClick(); });
        emit helpClicked();
    });
    // Exit was made above without keeping its pointer, so it is looked up by its object name;
    // another name there would give null here.
    connect(findChild<QToolButton*>("CloseSB"), &QToolButton::clicked, this, &LessonView::exitClicked);

    QFrame* listGroup = panel(toolbar, "Panel3", QRect(440, 5, 189, 44), true);
    m_list = new LessonList(listGroup);
    m_list->setObjectName("ListBox");
    m_list->setGeometry(8, 10, 172, 24);
    m_list->setMaxVisibleItems(17);
    m_list->setStyleSheet("QComboBox { background: navy; color: white; font-weight: bold; }"
                          "QComboBox QAbstractItemView { background: navy; color: white; "
                          "selection-background-color: white; selection-color: navy; }");
    // Lessons count from 1 and list rows from 0, so lesson 3 sits at row 2; ListBoxChange receives
    // the row.
    for (int lessonNo = 1; lessonNo <= engine.lessonCount(); ++lessonNo) {
        m_list->addItem(QString::fromStdString(engine.lesson(lessonNo)->listText));
    }
    // Adding the first item to an empty combo box selects it, so the selection is cleared here.
    // QComboBox emits activated only for a user's choice, so this does not reach ListBoxChange.
    m_list->setCurrentIndex(-1);
    connect(m_list, &LessonList::droppedDown, this, [this] { act([this] { m_engine.ListBoxDropDown(); }); });
    connect(m_list, &QComboBox::activated, this,
            [this](int index) { act([this, index] { m_engine.ListBoxChange(index); }); });

    auto* ostrel = new platform::Panel(this, "OstrelPan", QRect(525, 375, 98, 10), "KIVO TUTOR");
    ostrel->setColours(QColor(0, 0, 0x80), Qt::yellow);
    ostrel->setFontPixelSize(8);
    ostrel->setFrameStyle(QFrame::NoFrame);
    m_ostrel = ostrel;
    // refresh() dereferences the question panel, so the panel must be built first.
    buildQuestionPanel();
    refresh();
}

platform::SpeedButton* LessonView::toolButton(QWidget* group, const QString& name, int x, int width,
                                              const QString& hint, const QString& glyph)
{
    auto* button = new platform::SpeedButton(group, name, QRect(x, 5, width, 35));
    button->setToolTip(hint);
    button->setIcon(toolbarGlyph(glyph));
    button->setIconSize(QSize(28, 28));
    return button;
}

void LessonView::buildQuestionPanel()
{
    m_questPanel = panel(this, "QuestPanel", QRect(650, 411, 503, 41), true);
    QuestionMode& quiz = m_engine.questions();
    const struct {
        const char* name;
        int x;
        const char* glyph;
        std::function<void()> action;
    } buttons[] = {
        {"QASB", 24, "A", [&quiz] { quiz.QASBClick(); }},
        {"QBSB", 122, "B", [&quiz] { quiz.QBSBClick(); }},
        {"QCSB", 220, "C", [&quiz] { quiz.QCSBClick(); }},
        {"NextQ", 318, "next", [&quiz] { quiz.NextQClick(); }},
        {"QExitSB", 416, "leave", [&quiz] { quiz.QExitSBClick(); }},
    };
    for (const auto& b : buttons) {
        auto* button = new platform::SpeedButton(m_questPanel, b.name, QRect(b.x, 10, 60, 22));
        button->setIcon(toolbarGlyph(b.glyph));
        button->setIconSize(QSize(20, 20));
        // The action is copied into the connection because the table is gone when this method
        // returns; the quiz reference inside it must stay valid as long as the button can be
        // clicked.
        connect(button, &QToolButton::clicked, this, [this, action = b.action] { act(action); });
    }
}

// Runs the action to its end before reading any state, so the view shows what the handler left
// behind; the refresh happens even when the handler changed nothing.
void LessonView::act(const std::function<void()>& action)
{
    action();
    refresh();
}

void LessonView::refresh()
{
    const LessonState& state = m_engine.state();
    const QuestionState& quiz = m_engine.questions().state();
    m_start->setIcon(toolbarGlyph(state.LessonIdle ? "filmoff" : "filmon"));
    m_pause->setIcon(toolbarGlyph(state.LessonPaused ? "clap" : "ccup"));
    m_sound->setIcon(toolbarGlyph(state.SoundOn ? "Image2" : "Image1"));
    m_list->setEnabled(!quiz.QuizMode);
    m_ostrel->move(m_ostrel->x(), m_engine.ostrelTop());
    m_ostrel->setVisible(m_engine.ostrelVisible());
    // In question mode the panel is centred: its x is half of what the client width leaves beside
    // its 503 pixels. Otherwise it returns to x = 650, where it was built.
    const int panelX = quiz.QuizMode ? (LessonEngine::kClientWidth - m_questPanel->width()) / 2 : 650;
    m_questPanel->move(panelX, 411);
    // Schedules a repaint rather than painting now, so several refreshes in a row can share one.
    update();
}

void LessonView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The image wraps the canvas pixels without copying, so a paint shows their current contents;
    // the child widgets are painted over it.
    painter.drawImage(0, 0, imageOver(m_engine.canvas()));
}

// Positions are in the view's coordinates, which match canvas pixels because paintEvent draws at
// (0, 0) unscaled.
void LessonView::mouseMoveEvent(QMouseEvent* event)
{
    emit bgMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void LessonView::mousePressEvent(QMouseEvent* event)
{
    emit bgMouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void LessonView::mouseReleaseEvent(QMouseEvent* event)
{
    emit bgMouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

} // namespace tutors
