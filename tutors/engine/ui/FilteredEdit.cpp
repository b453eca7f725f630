/*
 * Filters text entry through one predicate in two places: the key handler swallows refused
 * characters before the line edit sees them, and a validator turns down a paste as a whole if one
 * character in it is refused.
 */
#include "FilteredEdit.h"

#include <QKeyEvent>
#include <QValidator>

#include <utility>

namespace tutors {

namespace {

bool accepted(const std::function<bool(char)>& accepts, QChar c)
{
    // Codes from 128 up are refused before the cast; otherwise U+0141 (321) would narrow to 65 and
    // pass as 'A'.
    return c.unicode() < 128 && accepts(static_cast<char>(c.unicode()));
}

// A text, typed or pasted, is acceptable only when the box takes every one of its characters.
class AcceptedCharacters : public QValidator {
public:
    AcceptedCharacters(QObject* parent, std::function<bool(char)> accepts)
        : QValidator(parent), m_accepts(std::move(accepts))
    {
    }

    State validate(QString& input, int&) const override
    {
        for (const QChar c : input) {
            if (!accepted(m_accepts, c)) {
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    std::function<bool(char)> m_accepts;
};

} // namespace

FilteredEdit::FilteredEdit(QWidget* parent, std::function<bool(char)> accepts, int maxLength)
    : QLineEdit(parent), m_accepts(std::move(accepts))
{
    setMaxLength(maxLength);
    // Copies m_accepts because the parameter has already been moved from; as the parent, this box
    // deletes the validator.
    setValidator(new AcceptedCharacters(this, m_accepts));
}

void FilteredEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool typed = text.size() == 1 && text[0].isPrint() && !event->modifiers().testFlag(Qt::ControlModifier);
    if (typed && !accepted(m_accepts, text[0])) {
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace tutors
