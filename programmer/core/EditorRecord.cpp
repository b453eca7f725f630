/*
 * Converts a device record to the editor's fields and back, and checks those fields before they
 * are stored. fieldsOf and recordOf mirror each other, so a change of layout has to be made in
 * both. CheckNewData works on the fields in between: it stops at the first failure and corrects
 * values as it passes them, and later steps rely on those corrections, so its order is part of the
 * rules. A failure goes back to the caller as text.
 */
#include "EditorRecord.h"

#include <charconv>

namespace kivoburner {
namespace {

// These are positions in the editor's mode list and are stored as the record's mode number, so
// renumbering them would change the meaning of existing tables.
enum Mode { PicProm = 0, PicEeprom = 1, SerialEeprom = 2, Serial12 = 3, C5x = 4 };

// The whole text must be a number that fits an int: "0256" gives 256, while "12a", " 12", "+5" and
// an empty text give nothing.
std::optional<int> decimal(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty() ? std::optional<int>(value)
                                                                                     : std::nullopt;
}

int countNamed(const EditorFields& f, const std::string& name)
{
    int count = 0;
    for (const std::string& fuse : f.fuses) {
        count += fuse == name ? 1 : 0;
    }
    return count;
}

// A slot without a choice holds -1 and so matches nothing, which lets unused icons and bit tests
// pass these checks.
bool named(const EditorFields& f, int bit, std::initializer_list<const char*> names)
{
    if (bit < 0 || bit > 15) {
        return false;
    }
    for (const char* name : names) {
        if (f.fuses[static_cast<std::size_t>(bit)] == name) {
            return true;
        }
    }
    return false;
}

bool filled(const std::string* first, int count)
{
    for (int i = 0; i < count; ++i) {
        if (first[i].empty()) {
            return false;
        }
    }
    return true;
}

CheckFailure error(const char* text)
{
    return {text, false};
}

} // namespace

EditorFields::EditorFields()
{
    // Bit 0 is a real fuse, so an unused slot has to hold -1.
    for (auto& test : bitTests) {
        test = {-1, false};
    }
    for (auto& icon : icons) {
        icon = {-1, {}};
    }
}

EditorFields fieldsOf(const ChipRecord& record)
{
    EditorFields f;
    const auto& l = record.lines;
    f.name = l[ChipRecord::kName];
    f.mode = record.number(ChipRecord::kMode, -1);
    f.rom = l[ChipRecord::kRomWords];
    f.eeprom = l[ChipRecord::kEepromBytes];
    f.pins = record.number(ChipRecord::kPins, -1);
    f.package = record.number(ChipRecord::kPackage, -1);
    f.cycles = l[ChipRecord::kCycles];
    f.extraCycles = l[ChipRecord::kExtraCycles];
    f.factor = record.number(ChipRecord::kFactor, -1);
    f.vpp = record.number(ChipRecord::kVpp, -1);
    // Anything other than exactly "False" switches the flag on, an empty line included.
    f.calibration = l[ChipRecord::kCalibration] != "False";
    f.cpWarning = l[ChipRecord::kCpWarning] != "False";
    f.adapter = l[ChipRecord::kExternalAdapter] != "False";
    for (int bit = 0; bit < 16; ++bit) {
        f.fuses[static_cast<std::size_t>(bit)] = record.fuseName(bit);
    }
    for (int slot = 0; slot < 8; ++slot) {
        f.bitTests[static_cast<std::size_t>(slot)] = record.bitTest(slot);
        // The polarity means nothing without a bit; clearing it makes unused slots store as
        // "False".
        if (f.bitTests[static_cast<std::size_t>(slot)].bit < 0) {
            f.bitTests[static_cast<std::size_t>(slot)].onWhenOne = false;
        }
        f.icons[static_cast<std::size_t>(slot)] = record.iconSlot(slot);
        f.osc[static_cast<std::size_t>(slot)] = record.oscName(slot);
    }
    for (int setting = 0; setting < 4; ++setting) {
        f.cp[static_cast<std::size_t>(setting)] = record.cpName(setting);
    }
    return f;
}

ChipRecord recordOf(const EditorFields& f)
{
    ChipRecord record;
    auto& l = record.lines;
    l[ChipRecord::kName] = f.name;
    l[ChipRecord::kMode] = std::to_string(f.mode);
    l[ChipRecord::kRomWords] = f.rom;
    l[ChipRecord::kEepromBytes] = f.eeprom;
    l[ChipRecord::kPins] = std::to_string(f.pins);
    l[ChipRecord::kPackage] = std::to_string(f.package);
    l[ChipRecord::kCycles] = f.cycles;
    l[ChipRecord::kExtraCycles] = f.extraCycles;
    l[ChipRecord::kFactor] = std::to_string(f.factor);
    l[ChipRecord::kVpp] = std::to_string(f.vpp);
    l[ChipRecord::kCalibration] = f.calibration ? "True" : "False";
    for (int bit = 0; bit < 16; ++bit) {
        // Fuse names are stored from bit 15 down: bit 15 goes to the first line, bit 13 to the
        // third and bit 0 to the sixteenth.
        l[static_cast<std::size_t>(ChipRecord::kFuseNames + 15 - bit)] = f.fuses[static_cast<std::size_t>(bit)];
    }
    for (int slot = 0; slot < 8; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        l[static_cast<std::size_t>(ChipRecord::kBitTests + 2 * slot)] = std::to_string(f.bitTests[s].bit);
        l[static_cast<std::size_t>(ChipRecord::kBitTests + 2 * slot + 1)] = f.bitTests[s].onWhenOne ? "True" : "False";
        l[static_cast<std::size_t>(ChipRecord::kIconSlots + 2 * slot)] = std::to_string(f.icons[s].bit);
        l[static_cast<std::size_t>(ChipRecord::kIconSlots + 2 * slot + 1)] = f.icons[s].file;
        l[static_cast<std::size_t>(ChipRecord::kOscNames + slot)] = f.osc[s];
    }
    for (int setting = 0; setting < 4; ++setting) {
        l[static_cast<std::size_t>(ChipRecord::kCpNames + setting)] = f.cp[static_cast<std::size_t>(setting)];
    }
    l[ChipRecord::kCpWarning] = f.cpWarning ? "True" : "False";
    l[ChipRecord::kExternalAdapter] = f.adapter ? "True" : "False";
    return record;
}

int packageForPins(int pins, int package)
{
    // Pins and packages are list positions: 3 (40 pins) gives 1 (wide) whatever was chosen, while
    // 2 (28 pins) or -1 returns the package passed in.
    return pins == 0 || pins == 1 ? 0 : pins == 3 ? 1 : package;
}

std::optional<CheckFailure> CheckNewData(EditorFields& f)
{
    if (f.mode < 0) {
        return error("Missing Programming Mode");
    }
    const bool eepromMode = f.mode == PicEeprom || f.mode == SerialEeprom;
    if (f.rom.empty() && f.mode != SerialEeprom) {
        return error("Missing ROM Size");
    }
    // Both limits are allowed values. Writing the number back removes leading zeros, so "01024" is
    // stored as "1024".
    if (const auto rom = decimal(f.rom)) {
        f.rom = std::to_string(*rom);
        if (*rom > 8192) {
            return error("ROM Size is > 8192");
        }
        if (*rom < 256) {
            return error("ROM Size is < 256");
        }
    }
    if (f.eeprom.empty()) {
        if (f.mode != PicProm && f.mode != Serial12) {
            return error("Missing EEPROM Size");
        }
        f.eeprom = "0";
    }
    const int eeprom = decimal(f.eeprom).value_or(0);
    f.eeprom = std::to_string(eeprom);
    if (eeprom > 512) {
        return error("EEPROM Size is > 512");
    }
    if (f.pins < 0) {
        return error("Missing Pins");
    }
    // A choice of pins, and below of package, is demanded even in this mode before the fixed value
    // replaces it.
    if (f.mode == SerialEeprom) {
        f.pins = 0;
    }
    if (f.package < 0) {
        return error("Missing Package");
    }
    if (f.mode == SerialEeprom) {
        f.package = 0;
    }
    // Set before the checks on cycles, so the EEPROM modes cannot fail them.
    if (eepromMode) {
        f.cycles = "1";
    }
    if (f.cycles.empty()) {
        return error("Missing Program Cycles");
    }
    // Text that is not a number turns into 0 and is refused with it; "00" also becomes "0", so
    // comparing the text is enough.
    f.cycles = std::to_string(decimal(f.cycles).value_or(0));
    if (f.cycles == "0") {
        return error("Zero Program Cycles");
    }
    if (eepromMode) {
        f.extraCycles = "0";
    }
    if (f.extraCycles.empty()) {
        return error("Missing Additional Cycles");
    }
    f.extraCycles = std::to_string(decimal(f.extraCycles).value_or(0));
    if (eepromMode) {
        f.factor = -1;
    } else if (f.extraCycles != "0" && f.factor < 0) {
        return error("Missing Additional Cycles Factor");
    }
    if (f.vpp < 0) {
        return error("Missing Vpp");
    }
    if (f.mode == SerialEeprom) {
        return std::nullopt;
    }
    // Either half of the parity pair brings in the other, overwriting what stood there. This comes
    // before the counts, so a CP0 replaced on bit 0 is no longer counted.
    if (f.fuses[1] == "PO") {
        f.fuses[0] = "PE";
    }
    if (f.fuses[0] == "PE") {
        f.fuses[1] = "PO";
    }
    if (countNamed(f, "CP0") == 0) {
        return error("Code Protect fuse declaration CP0 is missing");
    }
    // One code protect bit has two settings and two bits have four, so that many names must be
    // filled.
    if (countNamed(f, "CP1") > 0) {
        if (!filled(f.cp.data(), 4)) {
            return error("Code Protect declarations CP00 - CP11 do not match fuse data");
        }
    } else if (!filled(f.cp.data(), 2)) {
        return error("Code Protect declarations CP00 - CP01 do not match fuse data");
    }
    const int fosc0 = countNamed(f, "FOSC0");
    const int fosc1 = countNamed(f, "FOSC1");
    // The same doubling applies here: FOSC0 alone needs 2 names, with FOSC1 it is 4, and with
    // FOSC2 it is 8.
    if (countNamed(f, "FOSC2") > 0) {
        if (fosc1 == 0) {
            return error("Oscillator fuse FOSC1 is missing");
        }
        if (fosc0 == 0) {
            return error("Oscillator fuse FOSC0 is missing");
        }
        if (!filled(f.osc.data(), 8)) {
            return error("Oscillator declarations 000 - 111 do not match fuse data");
        }
    } else if (fosc1 == 0 && fosc0 == 0) {
        return error("Oscillator fuses are missing");
    } else if (fosc1 == 1 && fosc0 == 0) {
        return error("Oscillator fuse FOSC0 is missing");
    } else if (fosc1 > 0) {
        if (!filled(f.osc.data(), 4)) {
            return error("Oscillator declarations 000 - 011 do not match fuse data");
        }
    } else if (!filled(f.osc.data(), 2)) {
        return error("Oscillator declarations 000 - 001 do not match fuse data");
    }
    int onOscillator = 0;
    int onCodeProtect = 0;
    int onParity = 0;
    // Bits of one function share a count, so one icon on FOSC0 and another on FOSC1 make 2 and
    // fail.
    for (const auto& icon : f.icons) {
        onOscillator += named(f, icon.bit, {"FOSC0", "FOSC1", "FOSC2"}) ? 1 : 0;
        onCodeProtect += named(f, icon.bit, {"CP0", "CP1"}) ? 1 : 0;
        onParity += named(f, icon.bit, {"PO", "PE"}) ? 1 : 0;
    }
    if (onOscillator >= 2) {
        return error("Duplicated function for icon on FOSC");
    }
    if (onCodeProtect >= 2) {
        return error("Duplicated function for icon on CP");
    }
    if (onParity > 0) {
        return error("Icon ascociated with PO or PE fuse");
    }
    for (const auto& icon : f.icons) {
        if (named(f, icon.bit, {"0", "1"})) {
            return error("Icon ascociated with SET 0 or SET 1 fuse");
        }
    }
    for (const auto& test : f.bitTests) {
        if (named(f, test.bit, {"FOSC0", "FOSC1", "FOSC2"})) {
            return error("Bit Test on FOSC fuse");
        }
    }
    for (const auto& test : f.bitTests) {
        if (named(f, test.bit, {"CP0", "CP1"})) {
            return error("Bit Test on CP fuse");
        }
    }
    for (const auto& test : f.bitTests) {
        if (named(f, test.bit, {"PO", "PE"})) {
            return error("Bit Test on PO or PE fuse");
        }
    }
    // Has to run before empty names are filled in below, or it would never find one. Bit 0 is
    // skipped because it is known to be PE.
    if (f.fuses[0] == "PE") {
        for (int bit = 1; bit < 16; ++bit) {
            if (f.fuses[static_cast<std::size_t>(bit)].empty()) {
                return CheckFailure{"16 bit data was entered with missing data.", true};
            }
        }
    }
    for (int bit = 0; bit < 16; ++bit) {
        std::string& fuse = f.fuses[static_cast<std::size_t>(bit)];
        if (fuse.empty()) {
            fuse = bit <= 13 ? "1" : "0";
        }
    }
    // Must follow the filling, which gives unnamed bits 12 and 13 a "1"; here bits 12 to 15 become
    // "0" whatever they were named.
    if (f.mode == Serial12) {
        for (int bit = 12; bit < 16; ++bit) {
            f.fuses[static_cast<std::size_t>(bit)] = "0";
        }
    }
    // Runs after the filling so that it also catches tests on unnamed bits: an empty bit 5 has
    // just become "1", and a test on it is refused. The filled names remain in the fields.
    for (const auto& test : f.bitTests) {
        if (named(f, test.bit, {"0", "1"})) {
            return error("Bit Test ascociated with 0 or 1 fuse");
        }
    }
    return std::nullopt;
}

} // namespace kivoburner
