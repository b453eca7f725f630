#pragma once

#include "LessonView.h"
#include "PictureBook.h"
#include "QtSoundPort.h"
#include "QtTextPainter.h"

#include <QWidget>

namespace tutors {

// What each tutor's one window shares: the ports its engine draws, writes and sounds through, the lesson view on
// that engine, and closing only when the engine lets it. A tutor's window builds its tutor on ports(), adds the
// view, builds its own controls, then starts the engine.
class TutorWindow : public QWidget {
    Q_OBJECT
public:
    LessonView* view() const { return m_view; }
    const PictureBook& pictures() const { return m_pictures; }
    // The tutor's own controls, then the lesson view, from the tutor's state.
    virtual void refresh() = 0;

protected:
    // The window's name, title, client size and pictures; `icon` names the picture the window shows as its icon.
    TutorWindow(const char* objectName, const char* title, void (*addPictures)(PictureBook&), const char* icon);

    EnginePorts ports() { return EnginePorts{m_text, m_pictures, m_sound}; }
    // The lesson view on the tutor's engine; `skipName` names its "Skip to interactive" button.
    void addView(LessonEngine& engine, const QString& skipName);
    // Exit closes the window, coming back to the front tells the engine, each change of the engine is shown, and
    // the engine sets up its first screen.
    void startEngine();

    void closeEvent(QCloseEvent* event) override;

private:
    QtTextPainter m_text;
    PictureBook m_pictures;
    QtSoundPort m_sound;
    LessonEngine* m_engine = nullptr;
    LessonView* m_view = nullptr;
};

} // namespace tutors
