#pragma once

#include <QLineEdit>

#include <functional>

namespace tutors {

// A lesson's entry box that takes only the characters the lesson allows. Of the characters typed, those `accepts`
// refuses are dropped, and a paste must be made of accepted characters only; the keys that move, select and
// delete (Home, End, the arrows, Backspace, Delete, Ctrl+A) go through. It holds at most `maxLength` characters.
class FilteredEdit : public QLineEdit {
public:
    FilteredEdit(QWidget* parent, std::function<bool(char)> accepts, int maxLength);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<bool(char)> m_accepts;
};

} // namespace tutors
