/*
 * Works out how long each programming command is, then carries it out on the chip model and builds
 * the reply text. programmingLength() frames the incoming characters; executeProgramming() expects
 * one whole command, so it and its helpers index the text without checking its length.
 * openSession() stores the device header, and later commands take their word mask, sizes and
 * parity form from it. Two running addresses, one for words and one for data bytes, move on with
 * the reads and writes, so the result of a command depends on those before it. Fault settings can
 * alter an answer or refuse a write.
 */
#include "ProgrammerBoard.h"

#include "boardemu/core/HexValue.h"
#include "lib/boardlink/BoardCommands.h"

// The programming dialogue: the session that "PH" and the device header open, for every device kind.
namespace boardemu {
namespace {

using ConfigKind = boardlink::DeviceHeader::ConfigKind;
using namespace boardlink::command;

// Odd parity over the even bits 0 to 12 and PO, even parity over the odd bits 1 to 13 and PE.
std::uint16_t withParityBits(std::uint16_t word)
{
    int even = 0;
    int odd = 0;
    for (int bit = 0; bit < 14; ++bit) {
        ((bit % 2 == 0) ? even : odd) += (word >> bit) & 1;
    }
    // For 0x3FFF each group holds seven ones, so PO is 0, PE is 1 and the result is 0xFFFC + 1 =
    // 0xFFFD. A zero word gives 2, since odd parity over no ones needs PO set.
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
    // PO and PE are dropped without being compared with the word, so 0xFFFD and 0xFFFC both give
    // 0x3FFF. Values for other parts pass unchanged and are cut to the word mask in writeWord().
    return m_header.configKind == ConfigKind::WithParity ? (lineValue >> 2) & 0x3FFF : lineValue;
}

// A positive result is the length of the command at the front of p, 0 asks for more characters and
// -1 means that no programming command starts this way. p must hold at least one character, since
// p[0] is read at once.
int ProgrammerBoard::programmingLength(std::string_view p) const
{
    const auto need = [&](std::size_t n) { return p.size() < n ? 0 : static_cast<int>(n); };
    // Turns a wrong second letter away as soon as it arrives: with "01" allowed and length 2, one
    // character gives 0, a second character 7 gives -1 and a second character 1 gives 2.
    const auto second = [&](std::string_view allowed, int length) {
        if (p.size() < 2) {
            return 0;
        }
        return allowed.find(p[1]) == std::string_view::npos ? -1 : need(static_cast<std::size_t>(length));
    };
    // The second letters of the five-X commands and of the serial EEPROMs' read and write.
    constexpr char kFiveXWrite = k5xWriteWord[1];
    constexpr char kFiveXRead = k5xReadWord[1];
    constexpr char kFiveXWord = k5xWriteWord[2];
    constexpr char kFiveXConfig = k5xWriteConfig[2];
    constexpr char kSerialRead = kThreeWireRead[1];
    constexpr char kSerialWrite = kThreeWireWrite[1];
    // The switch below and executeSerialEeprom() test both EEPROM kinds with one pair of letters,
    // so the build must stop if the two command sets ever differ here.
    static_assert(kTwoWireRead[1] == kSerialRead && kTwoWireWrite[1] == kSerialWrite);
    switch (p[0]) {
    case kOpen[0]:
        return idleLength(p);
    case kSuffixWrite[0]:
    case kVerifyWord[0]:
    case kReadWord[0]:
    case kEndPass[0]:
    case kReadConfig[0]:
    case kWriteConfig[0]:
    case kCheckConfig[0]:
    case kBlankCheck[0]:
    case kReadConfig12[0]:
    case kTwelveBitPass[0]:
    case kQuit[0]:
    case kUnlock[0]:
        return 1;
    case kSuffixVerify[0]:
    case kBlankQuestion[0]:
        return second("01", 2);
    case kLevelHigh[0]:
        return second(std::string{kLevelHigh[1], kLevelLow[1], kLevelNormal[1]}, 2);
    case kWriteWord[0]:
    case kSetAddress[0]:
        return need(5);
    // Data reads and writes share this first letter, so the second decides: a write has two hex
    // digits after its letters, a read has none.
    case kWriteData[0]:
        if (p.size() < 2) {
            return 0;
        }
        return p[1] == kWriteData[1] ? need(4) : p[1] == kReadData[1] ? 2 : -1;
    case k5xBlankCheck[0]:
        if (p.size() < 2) {
            return 0;
        }
        if (p[1] == k5xBlankCheck[1] || p[1] == k5xNextAddress[1] || p[1] == k5xEndPass[1]) {
            return 2;
        }
        if (p[1] != kFiveXWrite && p[1] != kFiveXRead) {
            return -1;
        }
        if (p.size() < 3) {
            return 0;
        }
        // A word write has three hex digits after its three letters, hence 6; a configuration
        // write has none, because its value comes from the device header.
        if (p[1] == kFiveXWrite) {
            return p[2] == kFiveXWord ? need(6) : p[2] == kFiveXConfig ? 3 : -1;
        }
        return p[2] == kFiveXWord || p[2] == kFiveXConfig ? 3 : -1;
    case kThreeWireRead[0]:
        // With two characters a wrong second letter is refused at once; a right one still has to
        // wait for the third. A read is three characters and a three-digit address, 6 in all, and
        // a write adds two data digits, 8 in all.
        if (p.size() < 3) {
            return p.size() == 2 && p[1] != kSerialRead && p[1] != kSerialWrite ? -1 : 0;
        }
        if (p[2] != kThreeWireRead[2] || (p[1] != kSerialRead && p[1] != kSerialWrite)) {
            return -1;
        }
        return need(p[1] == kSerialRead ? 6 : 8);
    case kTwoWireRead[0]:
        if (p.size() < 2) {
            return 0;
        }
        return p[1] == kSerialRead ? need(5) : p[1] == kSerialWrite ? need(7) : -1;
    default:
        return -1;
    }
}

// A header that does not parse leaves the mode, the addresses and the earlier header as they were.
std::string ProgrammerBoard::openSession(const std::string& c)
{
    const auto header = boardlink::parseDeviceHeader(std::string_view(c).substr(2));
    if (!header) {
        return kDataError;
    }
    m_header = *header;
    setMode(Mode::Programming);
    m_verifyLevel = kLevelNormal[1];
    // In mode 4, -1 stands for the configuration word ahead of word 0, which executeFiveX() hands
    // out first.
    m_wordAddress = m_header.mode == 4 ? -1 : 0;
    m_dataAddress = 0;
    return {kAccepted, kAccepted};
}

// The configuration as a read or a compare at the current verify level sees it.
std::uint16_t ProgrammerBoard::readConfig() const
{
    // The fault flips bit 0 in the answer alone; the stored configuration stays as it was written.
    return m_faults.configMismatch && mismatchNow() ? m_chip.config ^ 0x0001 : m_chip.config;
}

// Addresses outside the store, -1 included, read as blank, so a read that runs past the end gets a
// blank word rather than an error.
std::uint16_t ProgrammerBoard::readWord(int address) const
{
    if (address < 0 || address >= ChipModel::kProgramWords) {
        return m_header.blankWord();
    }
    std::uint16_t word = m_chip.program[static_cast<std::size_t>(address)];
    // A calibration value held by the chip takes the place of the program word at its address.
    // writeWord() follows the same rule, so a value written there is the one read back.
    if (m_header.calibration && address == m_header.calibrationAddress() && m_chip.calibration) {
        word = *m_chip.calibration;
    }
    word &= m_header.wordMask();
    if (m_faults.verifyMismatchAt && *m_faults.verifyMismatchAt == address && mismatchNow()) {
        word ^= 0x0001;
    }
    return word;
}

// Returns false and changes nothing when the address is outside the store or set to be refused.
// Otherwise bits above the device's word width are cut off before the value is stored.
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
        // The calibration word is left out, so a part that carries one can still count as blank.
        const bool calibrationCell = m_header.calibration && a == m_header.calibrationAddress();
        if (!calibrationCell &&
            (m_chip.program[static_cast<std::size_t>(a)] & m_header.wordMask()) != m_header.blankWord()) {
            return false;
        }
    }
    return true;
}

// The first area found written decides the letter: program words, then data bytes, then the
// configuration. Mode 3 is judged on its program words alone.
char ProgrammerBoard::blankLetter() const
{
    if (!programBlank()) {
        return kRomNotBlank;
    }
    if (m_header.mode == 3) {
        return kAccepted;
    }
    for (int a = 0; a < m_header.dataBytes && a < ChipModel::kDataBytes; ++a) {
        if (m_chip.data[static_cast<std::size_t>(a)] != 0xFF) {
            return kDataNotBlank;
        }
    }
    return (m_chip.config & m_header.wordMask()) == m_header.blankWord() ? kAccepted : kFuseNotBlank;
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
    // With 1024 words, a blank word 5 and word 10 the next one written, the reply names address 10
    // with its word, and reading goes on at 11. If the rest is blank, the reply is K, 0400 and a
    // blank word, and the address becomes 1024.
    int next = m_wordAddress + 1;
    while (next < m_header.romWords && readWord(next) == blank) {
        ++next;
    }
    if (next >= m_header.romWords) {
        m_wordAddress = m_header.romWords;
        return kBlankRun + hexDigits(m_header.romWords, 4) + hexDigits(lineWord(blank), 4);
    }
    m_wordAddress = next + 1;
    return kBlankRun + hexDigits(next, 4) + hexDigits(lineWord(readWord(next)), 4);
}

// c must be a command that programmingLength() accepts: any first letter without a case of its own
// reaches the default branch and ends the session.
std::string ProgrammerBoard::executeProgramming(const std::string& c)
{
    const std::string_view args = std::string_view(c).substr(1);
    switch (c[0]) {
    case kOpen[0]:
        return openSession(c);
    case kSuffixVerify[0]:
    case kBlankQuestion[0]:
        return kYes;
    case kLevelHigh[0]:
        m_verifyLevel = c[1];
        return kYes;
    case kSuffixWrite[0]:
        m_chip.erase(m_header.blankWord());
        return kYes;
    case kWriteWord[0]: {
        const auto value = hexValue(args);
        if (!value) {
            return kDataError;
        }
        // The address moves on even when the write is refused, so the next word still lands in its
        // own place. Text that is no hex number has returned earlier and left the address alone.
        return writeWord(m_wordAddress++, chipWord(*value)) ? kYes : kNo;
    }
    case kSetAddress[0]: {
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
    case kVerifyWord[0]:
        // Gives one word per command and never skips a blank run, unlike kReadWord, so a compare
        // meets the addresses one by one.
        return hexDigits(lineWord(readWord(m_wordAddress++)), 4);
    case kReadWord[0]:
        return readNext();
    case kEndPass[0]:
        // Both addresses return to their start, so the next pass over the chip begins where
        // openSession() left them.
        m_wordAddress = m_header.mode == 4 ? -1 : 0;
        m_dataAddress = 0;
        return kYes;
    case kTwelveBitPass[0]:
        m_wordAddress = 0;
        return kYes;
    case kWriteData[0]: {
        if (c[1] == kReadData[1]) {
            const int address = m_dataAddress++;
            // Past the end of the store a read gives FF, the value blankLetter() takes as blank,
            // whereas a write there is refused.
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
    case kReadConfig[0]:
        return hexDigits(m_header.configKind == ConfigKind::WithParity ? readConfig() : readConfig() & 0x3FFF, 4);
    case kReadConfig12[0]:
        return hexDigits(readConfig() & 0x0FFF, 4);
    case kWriteConfig[0]:
        if (m_faults.refuseConfig) {
            return kNo;
        }
        // The command carries no value; what is written is the configuration the device header
        // brought when the session opened.
        m_chip.config = m_header.config;
        return kYes;
    case kCheckConfig[0]:
        return readConfig() == m_header.config ? kYes : kNo;
    case kBlankCheck[0]:
        return std::string(1, blankLetter());
    case k5xBlankCheck[0]:
        return executeFiveX(c);
    case kThreeWireRead[0]:
    case kTwoWireRead[0]:
        return executeSerialEeprom(c);
    case kQuit[0]:
        setMode(Mode::Idle);
        return {kQuitReply};
    default: // kUnlock: back to idle without a word
        setMode(Mode::Idle);
        return {};
    }
}

// The 16C5X parts start at their configuration word: "KI" steps to word 0, "KX" back to the configuration.
std::string ProgrammerBoard::executeFiveX(const std::string& c)
{
    const std::uint16_t config = readConfig() & 0x0FFF;
    if (c == k5xBlankCheck) {
        // Tests the stored configuration rather than readConfig(), so the mismatch fault has no
        // say in the blank check.
        return programBlank() && (m_chip.config & 0x0FFF) == 0x0FFF ? kYes : kNo;
    }
    if (c == k5xNextAddress) {
        ++m_wordAddress;
        return kYes;
    }
    if (c == k5xEndPass) {
        m_wordAddress = -1;
        return kYes;
    }
    if (c == k5xReadConfig) {
        m_wordAddress = 0;
        return hexDigits(config, 3);
    }
    if (c == k5xWriteConfig) {
        if (m_faults.refuseConfig) {
            return kNo;
        }
        m_chip.config = m_header.config & 0x0FFF;
        return kYes;
    }
    if (c == k5xReadWord) {
        // From -1 the first read gives the configuration and steps to 0, and the second gives word
        // 0, so a read loop needs no other command in between.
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
    // At -1 there is no program word to write, so the address must first be stepped to 0; this
    // refusal does not move it.
    if (m_wordAddress < 0) {
        return kNo;
    }
    return writeWord(m_wordAddress++, *value) ? kYes : kNo;
}

// "SR0aaa", "SW0aaadd" (three-wire) and "2Raaa", "2Waaadd" (two-wire).
std::string ProgrammerBoard::executeSerialEeprom(const std::string& c)
{
    const bool twoWire = c[0] == kTwoWireRead[0];
    // Index of the first address digit. The data digits follow three places later, at index 6 in
    // SW0aaadd and 5 in 2Waaadd.
    const std::size_t at = twoWire ? 2 : 3;
    const auto address = hexValue(std::string_view(c).substr(at, 3));
    if (!address) {
        return kDataError;
    }
    auto& cell = m_chip.serialBytes[static_cast<std::size_t>(*address)];
    if (twoWire && m_faults.noAcknowledge) { // no chip answers on the bus
        return kNo;
    }
    if (c[1] == kTwoWireRead[1]) {
        return hexDigits(cell, 2);
    }
    const auto value = hexValue(std::string_view(c).substr(at + 3, 2));
    if (!value) {
        return kDataError;
    }
    // The fault that refuses writes to data memory applies here too, and the cell keeps its old
    // value.
    if (m_faults.refuseDataWriteAt && *m_faults.refuseDataWriteAt == *address) {
        return kNo;
    }
    cell = static_cast<std::uint8_t>(*value);
    return kYes;
}

} // namespace boardemu
