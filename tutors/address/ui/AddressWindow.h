#pragma once

#include "tutors/address/core/AddressTutor.h"

#include "tutors/engine/ui/LessonView.h"
#include "tutors/engine/ui/PictureBook.h"
#include "tutors/engine/ui/QtSoundPort.h"
#include "tutors/engine/ui/QtTextPainter.h"

#include <QMargins>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kivoaddress {

// KivoAddress's one window: the lesson view with the paging buttons, the entry boxes and OK that the lessons
// move into sight.
class AddressWindow : public QWidget {
    Q_OBJECT
public:
    AddressWindow();

    AddressTutor& tutor() { return m_tutor; }
    tutors::LessonView* view() const { return m_view; }
    const tutors::PictureBook& pictures() const { return m_pictures; }
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* entryBox(const char* name, LessonControl& control, int maxLength, const char* colour);
    void act(const std::function<void()>& action);

    tutors::QtTextPainter m_text;
    tutors::PictureBook m_pictures;
    tutors::QtSoundPort m_sound;
    AddressTutor m_tutor;
    tutors::LessonView* m_view = nullptr;
    struct Placed {
        QWidget* widget;
        LessonControl* control;
        int width;
        int height;
        QMargins outset; // beyond the control's place
    };
    std::vector<Placed> m_placed;
    QPushButton* m_ok = nullptr;
};

} // namespace kivoaddress
