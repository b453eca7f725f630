#pragma once

#include <string>
#include <vector>

namespace kivolingo {

// Labels and Symbol definitions as pairs of lines, name line first, value line second, in order of definition:
// a label is its lower-cased name and "a0", a Symbol constant "n" + value, a Symbol variable "v" + two type digits
// + its number.
class SymbolList {
public:
    void clear() { m_lines.clear(); }
    void add(const std::string& line) { m_lines.push_back(line); }
    const std::vector<std::string>& lines() const { return m_lines; }

    // Index of the name line of the first pair whose name matches (any case), when its value line starts with
    // the kind letter; -1 otherwise.
    int CheckForDefinedNumericalLabel(const std::string& lowerToken) const { return find(lowerToken, 'n'); }
    int CheckForDefinedVariableLabel(const std::string& lowerToken) const { return find(lowerToken, 'v'); }
    int CheckForDefinedAddressLabel(const std::string& lowerToken) const { return find(lowerToken, 'a'); }

    const std::string& valueLine(int nameIndex) const;

private:
    int find(const std::string& lowerToken, char kind) const;
    std::vector<std::string> m_lines;
};

} // namespace kivolingo
