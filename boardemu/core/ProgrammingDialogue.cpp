#include "ProgrammerBoard.h"

#include "boardemu/core/HexValue.h"

// The programming dialogue: the session that "PH" and the device header open, for every device kind.
namespace boardemu {
namespace {

using ConfigKind = boardlink::DeviceHeader::ConfigKind;

// Odd parity over the even bits 0 to 12 and PO, even parity over the odd bits 1 to 13 and PE.
std::uint16_t withParityBits(std::uint16_t word)
{
    int even = 0;
    int odd = 0;
    for (int bit = 0; bit < 14; ++bit) {
        ((bit % 2 == 0) ? even : odd) += (word >> bit) & 1;
    }
    const int po = even % 2 == 0 ? 1 : 0;
    const int pe = odd % 2 == 1 ? 1 : 0;
    return static_cast<std::uint16_t>(4 * word + 2 * po + pe);
}

} // namespace

// Parts with the parity bits PO and PE carry each program word on the line as 4 x word + 2 x PO + PE; the chip
// holds the 14-bit word and works the parity bits out again when it is read.
std::uint16_t ProgrammerBoard::lineWord(std::uint16_t word) const
{
    return m_header.configKind == ConfigKind::WithParity ? withParityBits(word) : word;
}

int ProgrammerBoard::chipWord(int lineValue) const
{
    return m_header.configKind == ConfigKind::WithParity ? (lineValue >> 2) & 0x3FFF : lineValue;
}

int ProgrammerBoard::programmingLength(std::string_view p) const
{
    const auto need = [&](std::size_t n) { return p.size() < n ? 0 : static_cast<int>(n); };
    const auto second = [&](std::string_view allowed, int length) {
        if (p.size() < 2) {
            return 0;
        }
        return allowed.find(p[1]) == std::string_view::npos ? -1 : need(static_cast<std::size_t>(length));
    };
    switch (p[0]) {
    case 'P':
        return idleLength(p);
    case 'W':
    case 'I':
    case 'R':
    case 'X':
    case 'Z':
    case 'F':
    case 'C':
    case 'B':
    case 'D':
    case 'M':
    case 'Q':
    case 'U':
        return 1;
    case 'J':
    case 'T':
        return second("01", 2);
    case 'V':
        return second("ULN", 2);
    case 'G':
    case 'A':
        return need(5);
    case 'E':
        if (p.size() < 2) {
            return 0;
        }
        return p[1] == 'W' ? need(4) : p[1] == 'R' ? 2 : -1;
    case 'K':
        if (p.size() < 2) {
            return 0;
        }
        if (p[1] == 'B' || p[1] == 'I' || p[1] == 'X') {
            return 2;
        }
        if (p[1] != 'W' && p[1] != 'R') {
            return -1;
        }
        if (p.size() < 3) {
            return 0;
        }
        if (p[1] == 'W') {
            return p[2] == 'R' ? need(6) : p[2] == 'F' ? 3 : -1;
        }
        return p[2] == 'R' || p[2] == 'F' ? 3 : -1;
    case 'S':
        if (p.size() < 3) {
            return p.size() == 2 && p[1] != 'R' && p[1] != 'W' ? -1 : 0;
        }
        if (p[2] != '0' || (p[1] != 'R' && p[1] != 'W')) {
            return -1;
        }
        return need(p[1] == 'R' ? 6 : 8);
    case '2':
        if (p.size() < 2) {
            return 0;
        }
        return p[1] == 'R' ? need(5) : p[1] == 'W' ? need(7) : -1;
    default:
        return -1;
    }
}

std::string ProgrammerBoard::openSession(const std::string& c)
{
    const auto header = boardlink::parseDeviceHeader(std::string_view(c).substr(2));
    if (!header) {
        return kDataError;
    }
    m_header = *header;
    setMode(Mode::Programming);
    m_verifyLevel = 'N';
    m_wordAddress = m_header.mode == 4 ? -1 : 0;
    m_dataAddress = 0;
    return "YY";
}

// The configuration as a read or a compare at the current verify level sees it.
std::uint16_t ProgrammerBoard::readConfig() const
{
    return m_faults.configMismatch && mismatchNow() ? m_chip.config ^ 0x0001 : m_chip.config;
}

std::uint16_t ProgrammerBoard::readWord(int address) const
{
    if (address < 0 || address >= ChipModel::kProgramWords) {
        return m_header.blankWord();
    }
    std::uint16_t word = m_chip.program[static_cast<std::size_t>(address)];
    if (m_header.calibration && address == m_header.calibrationAddress() && m_chip.calibration) {
        word = *m_chip.calibration;
    }
    word &= m_header.wordMask();
    if (m_faults.verifyMismatchAt && *m_faults.verifyMismatchAt == address && mismatchNow()) {
        word ^= 0x0001;
    }
    return word;
}

bool ProgrammerBoard::writeWord(int address, int value)
{
    if (address < 0 || address >= ChipModel::kProgramWords ||
        (m_faults.refuseWriteAt && *m_faults.refuseWriteAt == address)) {
        return false;
    }
    const auto word = static_cast<std::uint16_t>(value & m_header.wordMask());
    if (m_header.calibration && address == m_header.calibrationAddress() && m_chip.calibration) {
        m_chip.calibration = word;
    } else {
        m_chip.program[static_cast<std::size_t>(address)] = word;
    }
    return true;
}

bool ProgrammerBoard::programBlank() const
{
    for (int a = 0; a < m_header.romWords && a < ChipModel::kProgramWords; ++a) {
        const bool calibrationCell = m_header.calibration && a == m_header.calibrationAddress();
        if (!calibrationCell &&
            (m_chip.program[static_cast<std::size_t>(a)] & m_header.wordMask()) != m_header.blankWord()) {
            return false;
        }
    }
    return true;
}

char ProgrammerBoard::blankLetter() const
{
    if (!programBlank()) {
        return 'R';
    }
    if (m_header.mode == 3) {
        return 'Y';
    }
    for (int a = 0; a < m_header.dataBytes && a < ChipModel::kDataBytes; ++a) {
        if (m_chip.data[static_cast<std::size_t>(a)] != 0xFF) {
            return 'E';
        }
    }
    return (m_chip.config & m_header.wordMask()) == m_header.blankWord() ? 'Y' : 'F';
}

// A blank word starts a "K" reply that names the next word worth sending, so a read skips blank runs; with
// nothing left the address is the device size.
std::string ProgrammerBoard::readNext()
{
    const std::uint16_t blank = m_header.blankWord();
    const std::uint16_t word = readWord(m_wordAddress);
    if (word != blank) {
        ++m_wordAddress;
        return hexDigits(lineWord(word), 4);
    }
    int next = m_wordAddress + 1;
    while (next < m_header.romWords && readWord(next) == blank) {
        ++next;
    }
    if (next >= m_header.romWords) {
        m_wordAddress = m_header.romWords;
        return "K" + hexDigits(m_header.romWords, 4) + hexDigits(lineWord(blank), 4);
    }
    m_wordAddress = next + 1;
    return "K" + hexDigits(next, 4) + hexDigits(lineWord(readWord(next)), 4);
}

std::string ProgrammerBoard::executeProgramming(const std::string& c)
{
    const std::string_view args = std::string_view(c).substr(1);
    switch (c[0]) {
    case 'P':
        return openSession(c);
    case 'J':
    case 'T':
        return kYes;
    case 'V':
        m_verifyLevel = c[1];
        return kYes;
    case 'W':
        m_chip.erase(m_header.blankWord());
        return kYes;
    case 'G': {
        const auto value = hexValue(args);
        if (!value) {
            return kDataError;
        }
        return writeWord(m_wordAddress++, chipWord(*value)) ? kYes : kNo;
    }
    case 'A': {
        const auto value = hexValue(args);
        if (!value) {
            return kDataError;
        }
        if (*value >= ChipModel::kProgramWords) {
            return kNo;
        }
        m_wordAddress = *value;
        return kYes;
    }
    case 'I':
        return hexDigits(lineWord(readWord(m_wordAddress++)), 4);
    case 'R':
        return readNext();
    case 'X':
        m_wordAddress = m_header.mode == 4 ? -1 : 0;
        m_dataAddress = 0;
        return kYes;
    case 'M':
        m_wordAddress = 0;
        return kYes;
    case 'E': {
        if (c[1] == 'R') {
            const int address = m_dataAddress++;
            if (address >= ChipModel::kDataBytes) {
                return "FF";
            }
            int byte = m_chip.data[static_cast<std::size_t>(address)];
            if (m_faults.dataMismatchAt && *m_faults.dataMismatchAt == address && mismatchNow()) {
                byte ^= 0x01;
            }
            return hexDigits(byte, 2);
        }
        const auto value = hexValue(args.substr(1));
        if (!value) {
            return kDataError;
        }
        const int address = m_dataAddress++;
        if (address >= ChipModel::kDataBytes ||
            (m_faults.refuseDataWriteAt && *m_faults.refuseDataWriteAt == address)) {
            return kNo;
        }
        m_chip.data[static_cast<std::size_t>(address)] = static_cast<std::uint8_t>(*value);
        return kYes;
    }
    case 'Z':
        return hexDigits(m_header.configKind == ConfigKind::WithParity ? readConfig() : readConfig() & 0x3FFF, 4);
    case 'D':
        return hexDigits(readConfig() & 0x0FFF, 4);
    case 'F':
        if (m_faults.refuseConfig) {
            return kNo;
        }
        m_chip.config = m_header.config;
        return kYes;
    case 'C':
        return readConfig() == m_header.config ? kYes : kNo;
    case 'B':
        return std::string(1, blankLetter());
    case 'K':
        return executeFiveX(c);
    case 'S':
    case '2':
        return executeSerialEeprom(c);
    case 'Q':
        setMode(Mode::Idle);
        return "Q";
    default: // 'U': back to idle without a word
        setMode(Mode::Idle);
        return {};
    }
}

// The 16C5X parts start at their configuration word: "KI" steps to word 0, "KX" back to the configuration.
std::string ProgrammerBoard::executeFiveX(const std::string& c)
{
    const std::uint16_t config = readConfig() & 0x0FFF;
    if (c == "KB") {
        return programBlank() && (m_chip.config & 0x0FFF) == 0x0FFF ? kYes : kNo;
    }
    if (c == "KI") {
        ++m_wordAddress;
        return kYes;
    }
    if (c == "KX") {
        m_wordAddress = -1;
        return kYes;
    }
    if (c == "KRF") {
        m_wordAddress = 0;
        return hexDigits(config, 3);
    }
    if (c == "KWF") {
        if (m_faults.refuseConfig) {
            return kNo;
        }
        m_chip.config = m_header.config & 0x0FFF;
        return kYes;
    }
    if (c == "KRR") {
        if (m_wordAddress < 0) {
            m_wordAddress = 0;
            return hexDigits(config, 3);
        }
        return hexDigits(readWord(m_wordAddress++), 3);
    }
    const auto value = hexValue(std::string_view(c).substr(3));
    if (!value) {
        return kDataError;
    }
    if (m_wordAddress < 0) {
        return kNo;
    }
    return writeWord(m_wordAddress++, *value) ? kYes : kNo;
}

// "SR0aaa", "SW0aaadd" (three-wire) and "2Raaa", "2Waaadd" (two-wire).
std::string ProgrammerBoard::executeSerialEeprom(const std::string& c)
{
    const bool twoWire = c[0] == '2';
    const std::size_t at = twoWire ? 2 : 3;
    const auto address = hexValue(std::string_view(c).substr(at, 3));
    if (!address) {
        return kDataError;
    }
    auto& cell = m_chip.serialBytes[static_cast<std::size_t>(*address)];
    if (twoWire && m_faults.noAcknowledge) { // no chip answers on the bus
        return kNo;
    }
    if (c[1] == 'R') {
        return hexDigits(cell, 2);
    }
    const auto value = hexValue(std::string_view(c).substr(at + 3, 2));
    if (!value) {
        return kDataError;
    }
    if (m_faults.refuseDataWriteAt && *m_faults.refuseDataWriteAt == *address) {
        return kNo;
    }
    cell = static_cast<std::uint8_t>(*value);
    return kYes;
}

} // namespace boardemu
