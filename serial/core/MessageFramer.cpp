/*
 * Builds a message one character at a time, keeping state and text between calls.
 */
#include "MessageFramer.h"

namespace serial {

std::optional<std::string> MessageFramer::feed(char ch, char startChar, char endChar, std::uint16_t appendCount)
{
    // Tested first, so a start or end character among the appended ones is plain data. With
    // appendCount 2, the first leaves 1 and the second completes the message.
    if (m_state == Appending) {
        m_text += ch;
        if (--m_remaining == 0) {
            m_state = Complete;
            return m_text;
        }
    } else if (ch == startChar) {
        m_text.assign(1, ch);
        m_state = Collecting;
    } else if (ch == endChar) {
        if (m_state == Collecting) {
            m_text += ch;
            if (appendCount == 0) {
                m_state = Complete;
                return m_text;
            }
            m_state = Appending;
            m_remaining = appendCount;
        }
    } else if (m_state == Collecting) {
        m_text += ch;
    }
    return std::nullopt;
}

} // namespace serial
