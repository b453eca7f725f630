#pragma once

#include <array>
#include <string>

namespace kivoburner {

// One device of the device table: 73 text lines, kept as they are stored so that a record written back is the
// record read. The accessors read a line as the programmer uses it; a number line that holds no number reads as
// the fallback named at each accessor, so a hand-edited record can never stop the program.
struct ChipRecord {
    static constexpr int kLines = 73;
    // Offsets of the record's lines.
    static constexpr int kName = 0, kMode = 1, kRomWords = 2, kEepromBytes = 3, kPins = 4, kPackage = 5, kCycles = 6,
                         kExtraCycles = 7, kFactor = 8, kVpp = 9, kCalibration = 10, kFuseNames = 11, kBitTests = 27,
                         kIconSlots = 43, kOscNames = 59, kCpNames = 67, kCpWarning = 71, kExternalAdapter = 72;
    static constexpr int kSlots = 8;

    std::array<std::string, kLines> lines;

    const std::string& name() const { return lines[kName]; }
    int mode() const { return number(kMode, 1); } // 0 PIC PROM, 1 PIC EEPROM, 2 serial EEPROM, 3 serial 12-bit, 4 16C5X
    int romWords() const { return number(kRomWords, 0); }
    int eepromBytes() const { return number(kEepromBytes, 0); }
    int pinsIndex() const { return number(kPins, 1); } // 0 8 pins, 1 18, 2 28, 3 40
    bool widePackage() const { return number(kPackage, 0) != 0; }
    int cycles() const { return number(kCycles, 1); }
    int extraCycles() const { return number(kExtraCycles, 0); }
    int factor() const { return number(kFactor, -1); } // 0 extra, 1 times, -1 none
    int vpp() const { return number(kVpp, 0); }
    bool hasCalibration() const { return lines[kCalibration] != "False"; }
    bool codeProtectWarning() const { return lines[kCpWarning] == "True"; }
    bool externalAdapter() const { return lines[kExternalAdapter] == "True"; }
    bool twelveBit() const { return mode() == 3 || mode() == 4; }

    // Configuration bit 15 is named first.
    const std::string& fuseName(int bit) const { return lines[kFuseNames + 15 - bit]; }
    bool hasParity() const { return fuseName(1) == "PO"; }
    bool hasParityInWords() const { return fuseName(0) == "PE"; }

    struct BitTest {
        int bit = -1;
        bool onWhenOne = true; // any flag but "False"
    };
    BitTest bitTest(int slot) const;
    struct IconSlot {
        int bit = -1;
        std::string file;
    };
    IconSlot iconSlot(int slot) const;
    const std::string& oscName(int setting) const { return lines[kOscNames + setting]; }
    const std::string& cpName(int setting) const { return lines[kCpNames + setting]; }

    int number(int line, int fallback) const;
};

// The file part of an icon name as a record stores it, never a path.
std::string iconBaseName(const std::string& file);

} // namespace kivoburner
