#include "LabelRules.h"

#include <cctype>

namespace kivoasm {

bool isAssemblerSymbol(const std::string& label)
{
    if (label.empty() || std::isdigit(static_cast<unsigned char>(label[0]))) {
        return false;
    }
    for (char c : label) {
        const auto u = static_cast<unsigned char>(c);
        if (u > 127 || !(std::isalnum(u) || c == '_')) {
            return false;
        }
    }
    return true;
}

std::string badSymbolMessage(const std::string& label)
{
    return label + " is not a valid label. Use letters, digits and _ only, and do not begin with a digit.";
}

} // namespace kivoasm
