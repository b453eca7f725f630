/*
 * Looks up names in the flat list of name and value lines, stepping two lines at a time.
 */
#include "SymbolList.h"

#include "TextRules.h"

namespace kivolingo {

int SymbolList::find(const std::string& lowerToken, char kind) const
{
    for (std::size_t i = 0; i < m_lines.size(); i += 2) {
        if (lowerCase(m_lines[i]) != lowerToken) {
            continue;
        }
        const bool hasValue = i + 1 < m_lines.size();
        // The first matching name decides: if its kind differs, later pairs are not tried.
        return hasValue && !m_lines[i + 1].empty() && m_lines[i + 1][0] == kind ? static_cast<int>(i) : -1;
    }
    return -1;
}

const std::string& SymbolList::valueLine(int nameIndex) const
{
    return m_lines.at(static_cast<std::size_t>(nameIndex) + 1);
}

} // namespace kivolingo
