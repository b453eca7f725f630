// The radix calculator: a byte shown in decimal, binary or hex, on the keypad and the radix buttons.
#include "Assembler.h"

#include "NumberText.h"
#include "lib/numbers/NumberText.h"
#include "platform/core/StrToInt.h"

namespace kivoasm {

// Empty text counts as 0 and anything from 256 up becomes 255, since three typed digits can exceed
// a byte: "300" gives "255".
std::string CleanDecimal(const std::string& text)
{
    if (text.empty()) {
        return "0";
    }
    const long value = platform::StrToInt(text);
    return std::to_string(value >= 256 ? 255 : value);
}

// Pads on the left to eight bits, so "101" becomes "00000101" and empty text becomes eight zeros.
std::string CleanBinary(const std::string& text)
{
    return text.size() >= 8 ? text : std::string(8 - text.size(), '0') + text;
}

std::string CleanHex(const std::string& text)
{
    if (text.empty()) {
        return "0";
    }
    return text.size() == 1 ? "0" + text : text;
}

// Toggles the calculator, but only between lines, because a line under construction needs the same
// keypad and radix buttons. Switching on lights no digit keys; NumberConversions does that once a
// radix is clicked.
void Assembler::ConvSBClick()
{
    if (lineUnderConstruction()) {
        m_calculatorOn = false; // the button springs back up
        return;
    }
    m_calculatorOn = !m_calculatorOn;
    if (m_calculatorOn) {
        m_radix[0] = m_radix[1] = m_radix[2] = Colour::Red;
        m_radix[3] = Colour::Black;
        m_pan.calc = "0";
        m_calcRadix = 1;
        m_calcShowsResult = true;
        m_pan.expect = "Radix Calculator Active";
    } else {
        m_keys.fill(Colour::Black);
        m_pan.calc.clear();
        m_radix.fill(Colour::Black);
        m_pan.expect = "Expecting Label or Command";
    }
}

void Assembler::ConversionDataEntry(int key)
{
    // The first digit after a result or a radix change starts a new number instead of extending
    // the one shown.
    if (m_calcShowsResult) {
        m_calcShowsResult = false;
        m_pan.calc.clear();
    }
    m_pan.calc += kivosim::HexToAscii(key);
    // A byte needs at most 3 decimal, 8 binary or 2 hex digits. At that length the keys go dark
    // until a radix button lights them again.
    const std::size_t most = m_calcRadix == 1 ? 3 : m_calcRadix == 2 ? 8 : 2;
    if (m_pan.calc.size() >= most) {
        SetNumberButtons(1);
    }
}

// Takes radix 1, 2 or 3 and converts through decimal: binary "101" is padded to "00000101", read
// as 5, then written in the new radix. Clicking the radix already in force leaves the text as it
// is, so a decimal "300" is not clipped then.
void Assembler::NumberConversions(int radix)
{
    m_calcShowsResult = true;
    const std::string text = m_pan.calc;
    m_radix.fill(Colour::Black);
    m_radix[radix - 1] = Colour::Red;
    setKeys(radix == 1 ? 10 : radix == 2 ? 2 : 16, Colour::Red);
    if (radix != m_calcRadix) {
        std::string decimal;
        switch (m_calcRadix) {
        case 1:
            decimal = CleanDecimal(text);
            break;
        case 2:
            decimal = kivosim::BinaryToDec(CleanBinary(text));
            break;
        default:
            decimal = HexToDec(CleanHex(text));
            break;
        }
        switch (radix) {
        case 1:
            m_pan.calc = decimal;
            break;
        case 2:
            m_pan.calc = kivosim::DecToBinary(decimal);
            break;
        default:
            m_pan.calc = DecToHex(decimal, 1);
            break;
        }
    }
    // Set last, because the conversion above still needs the radix the old text was typed in.
    m_calcRadix = radix;
}

} // namespace kivoasm
