#pragma once

#include "tutors/address/core/AddressTutor.h"

#include "tutors/engine/ui/TutorWindow.h"

#include <QMargins>

class QLineEdit;
class QPushButton;

namespace kivoaddress {

// KivoAddress's one window: the lesson view with the paging buttons, the entry boxes and OK that the lessons
// move into sight.
class AddressWindow : public tutors::TutorWindow {
    Q_OBJECT
public:
    AddressWindow();

    AddressTutor& tutor() { return m_tutor; }
    void refresh() override;

private:
    QLineEdit* entryBox(const char* name, ParkedControl& control, int maxLength, const char* colour);
    void act(const std::function<void()>& action);

    AddressTutor m_tutor;
    struct Placed {
        QWidget* widget;
        ParkedControl* control;
        int width;
        int height;
        QMargins outset; // beyond the control's place
    };
    std::vector<Placed> m_placed;
    QPushButton* m_ok = nullptr;
};

} // namespace kivoaddress
