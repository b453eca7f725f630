/*
 * Checks the whole text of a box after each change, one character at a time, and stops at the
 * first one refused.
 */
#include "HexBoxValidator.h"

namespace kivoasm {

QValidator::State HexBoxValidator::validate(QString& input, int&) const
{
    for (const QChar c : input) {
        const char key = c.unicode() > 127 ? '?' : static_cast<char>(c.unicode());
        // The key rule is made for key presses and may accept Backspace and Enter; as characters
        // inside a text they are refused whatever it says.
        if (key == '\b' || key == '\r' || !m_acceptKey(key)) {
            return Invalid;
        }
    }
    return Acceptable;
}

} // namespace kivoasm
