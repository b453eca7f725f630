/*
 * Turns clicks on a row of icons into bits of a 16-character fuse string, and that string back
 * into icon captions. Choosing a device comes first, since it clears the icons and sets how many
 * settings each list has; the redraw then lays out the icons and the update captions them from the
 * string. A click goes the other way: it steps the setting, captions the icon and writes the bits
 * through SetConfigFuseData. List settings find their bits by the fuse names in the device record,
 * function icons by a stored bit number, and bit b stands at character 15 - b.
 */
#include "FuseModel.h"

#include "Parity.h"

#include <algorithm>
#include <array>

namespace kivoburner {
namespace {

// A picture's index here is its icon slot, and RedrawProgrammerSettings tests for 0 and 1 to pick
// the code-protect and oscillator icons, so the first two entries must keep their places.
constexpr std::array<const char*, 7> kFixedIcons{"code.bmp",  "osc.bmp",   "wdte.bmp", "pwrte.bmp",
                                                 "boden.bmp", "mpeen.bmp", "mclre.bmp"};

std::string cut(const std::string& text, std::size_t length)
{
    return text.substr(0, length);
}

} // namespace

int FuseModel::fixedSlot(const std::string& file)
{
    for (std::size_t slot = 0; slot < kFixedIcons.size(); ++slot) {
        if (file == kFixedIcons[slot]) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

void FuseModel::selectDevice(const ChipRecord& record, bool fileLoaded)
{
    m_device = record;
    m_icons = {};
    if (!fileLoaded) {
        setAllOnes();
    }
    // The highest select fuse named in the record gives the count: CP1 means 4 code-protect
    // settings, FOSC2 means 8 oscillator settings. countNamed reads m_device, so the record has to
    // be stored before this.
    const bool cp1 = countNamed("CP1") > 0;
    m_cpCount = cp1 ? 4 : 2;
    m_cpOption = m_cpCount - 1;
    m_oscCount = countNamed("FOSC2") > 0 ? 8 : countNamed("FOSC1") > 0 ? 4 : 2;
    m_oscOption = m_oscCount - 1;
}

// FuseString and the setting counts keep their last values; with no device, redraw, click and
// SetConfigFuseData return without changing anything.
void FuseModel::clearDevice()
{
    m_device.reset();
    m_icons = {};
}

std::uint16_t FuseModel::value() const
{
    unsigned value = 0;
    for (const char c : m_fuses) {
        value = value * 2 + (c == '1' ? 1 : 0);
    }
    return static_cast<std::uint16_t>(value);
}

void FuseModel::setValue(std::uint16_t value)
{
    // Position 0 takes bit 15, so 0x0001 becomes fifteen "0" and a final "1"; value() reads the
    // characters in the same order.
    for (int position = 0; position < 16; ++position) {
        m_fuses[static_cast<std::size_t>(position)] = (value >> (15 - position)) & 1 ? '1' : '0';
    }
}

int FuseModel::countNamed(const std::string& name) const
{
    if (!m_device) {
        return 0;
    }
    int count = 0;
    for (int bit = 0; bit < 16; ++bit) {
        count += m_device->fuseName(bit) == name ? 1 : 0;
    }
    return count;
}

// Writes each bit that carries the name, as a fuse can be repeated within the word; a name the
// device lacks changes nothing. m_device is read unchecked, so callers must have tested for a
// device.
void FuseModel::setNamed(const std::string& name, char value)
{
    for (int bit = 0; bit < 16; ++bit) {
        if (m_device->fuseName(bit) == name) {
            m_fuses[static_cast<std::size_t>(15 - bit)] = value;
        }
    }
}

void FuseModel::renewParity()
{
    if (m_device && m_device->hasParity()) {
        CalculateCheckSumForPOPE(m_fuses);
    }
}

std::optional<bool> FuseModel::bitTestFlag(int bit) const
{
    for (int slot = 0; slot < ChipRecord::kSlots; ++slot) {
        const ChipRecord::BitTest test = m_device->bitTest(slot);
        if (test.bit == bit) {
            return test.onWhenOne;
        }
    }
    return std::nullopt;
}

// The layout captions a function icon from its flag alone: ON unless its bit-test slot says "False".
void FuseModel::captionFunction(Icon& icon) const
{
    icon.kind = bitTestFlag(icon.bit).value_or(true) ? IconKind::On : IconKind::Off;
    icon.caption = icon.kind == IconKind::On ? "ON" : "OFF";
}

void FuseModel::RedrawProgrammerSettings()
{
    if (!m_device) {
        return;
    }
    for (Icon& icon : m_icons) {
        icon.bit = -1;
    }
    // Known pictures are placed in a first pass, so that the others, taking the first free slot in
    // the second, cannot occupy a slot a known picture needs.
    std::array<bool, ChipRecord::kSlots> placed{};
    for (int i = 0; i < ChipRecord::kSlots; ++i) {
        const ChipRecord::IconSlot slot = m_device->iconSlot(i);
        const int fixed = fixedSlot(slot.file);
        if (fixed < 0) {
            continue;
        }
        Icon& icon = m_icons[static_cast<std::size_t>(fixed)];
        icon.file = slot.file;
        if (fixed == 0) {
            icon.kind = IconKind::CodeProtect;
            icon.caption = m_device->cpName(m_cpCount == 2 ? 1 : 3);
        } else if (fixed == 1) {
            icon.kind = IconKind::Oscillator;
            icon.caption = m_device->oscName(m_oscCount == 2 ? 1 : m_oscCount == 4 ? 3 : 7);
        } else {
            icon.bit = slot.bit;
            captionFunction(icon);
        }
        placed[static_cast<std::size_t>(i)] = true;
    }
    for (int i = 0; i < ChipRecord::kSlots; ++i) {
        const ChipRecord::IconSlot slot = m_device->iconSlot(i);
        if (placed[static_cast<std::size_t>(i)] || slot.file.empty()) {
            continue;
        }
        for (Icon& icon : m_icons) {
            // A slot is free while its kind is None, the state selectDevice leaves it in.
            if (icon.kind == IconKind::None) {
                icon.file = slot.file;
                icon.bit = slot.bit;
                captionFunction(icon);
                break;
            }
        }
    }
}

bool FuseModel::UpdateNewFuseData()
{
    if (!m_device) {
        return true;
    }
    renewParity();
    // Bits the record names "0" or "1" are constants, forced here whatever a file has put there.
    setNamed("0", '0');
    setNamed("1", '1');
    for (Icon& icon : m_icons) {
        switch (icon.kind) {
        case IconKind::CodeProtect: {
            int cp0 = -1;
            int cp1 = -1;
            for (int bit = 0; bit < 16; ++bit) {
                const std::string& name = m_device->fuseName(bit);
                const int value = m_fuses[static_cast<std::size_t>(15 - bit)] == '1' ? 1 : 0;
                int* seen = name == "CP0" ? &cp0 : name == "CP1" && m_cpCount == 4 ? &cp1 : nullptr;
                // Two positions of one name with different values give no single setting. The
                // update stops here, leaving this icon and the ones after it with their old
                // captions.
                if (seen && *seen >= 0 && *seen != value) {
                    return false;
                }
                if (seen) {
                    *seen = value;
                }
            }
            // CP1 weighs 2 and CP0 weighs 1, so CP1 = 1 with CP0 = 0 is setting 2; a name that was
            // not found stays -1 and counts as 0.
            m_cpOption = m_cpCount == 4 ? 2 * std::max(cp1, 0) + std::max(cp0, 0) : std::max(cp0, 0);
            icon.caption = m_device->cpName(m_cpOption);
            break;
        }
        case IconKind::Oscillator: {
            static constexpr std::array<const char*, 3> kSelect{"FOSC0", "FOSC1", "FOSC2"};
            m_oscOption = 0;
            for (int bit = 0; bit < 16; ++bit) {
                for (std::size_t weight = 0; weight < kSelect.size(); ++weight) {
                    if (m_device->fuseName(bit) == kSelect[weight] &&
                        m_fuses[static_cast<std::size_t>(15 - bit)] == '1') {
                        // FOSC0, FOSC1 and FOSC2 weigh 1, 2 and 4: FOSC1 and FOSC0 set with FOSC2
                        // clear give 3.
                        m_oscOption += 1 << weight;
                    }
                }
            }
            icon.caption = m_device->oscName(std::min(m_oscOption, 7));
            break;
        }
        case IconKind::On:
        case IconKind::Off: {
            const bool one = icon.bit >= 0 && icon.bit < 16 && m_fuses[static_cast<std::size_t>(15 - icon.bit)] == '1';
            // Without a bit-test slot a function counts as on when its bit is 0.
            const bool on = bitTestFlag(icon.bit).value_or(false) ? one : !one;
            icon.kind = on ? IconKind::On : IconKind::Off;
            icon.caption = on ? "ON" : "OFF";
            break;
        }
        case IconKind::None:
            break;
        }
    }
    return true;
}

bool FuseModel::DrawIconText(int slot)
{
    if (!m_device || slot < 0 || slot >= kSlots) {
        return false;
    }
    Icon& icon = m_icons[static_cast<std::size_t>(slot)];
    switch (icon.kind) {
    case IconKind::CodeProtect:
        // A click counts down and wraps: with 4 settings, 3, 2, 1, 0 and then 3 again.
        m_cpOption = m_cpOption == 0 ? m_cpCount - 1 : m_cpOption - 1;
        icon.caption = cut(m_device->cpName(m_cpOption), 10);
        SetConfigFuseData(m_cpOption);
        return true;
    case IconKind::Oscillator:
        m_oscOption = m_oscOption == 0 ? m_oscCount - 1 : m_oscOption - 1;
        icon.caption = cut(m_device->oscName(m_oscOption), 10);
        SetConfigFuseData(m_oscOption + 4);
        return true;
    case IconKind::On:
    case IconKind::Off:
        icon.kind = icon.kind == IconKind::On ? IconKind::Off : IconKind::On;
        icon.caption = icon.kind == IconKind::On ? "ON" : "OFF";
        // Only this icon's bit is toggled, not set from the new caption, so the two agree after
        // the click if they agreed before it.
        SetConfigFuseData(slot + 12);
        return true;
    case IconKind::None:
        break;
    }
    return false;
}

void FuseModel::SetConfigFuseData(int code)
{
    if (!m_device) {
        return;
    }
    // The code ranges must match the offsets DrawIconText adds. Code 6 is oscillator setting 2,
    // which sets FOSC1 and clears FOSC0 and FOSC2; code 13 toggles the bit of slot 1.
    if (code >= 0 && code <= 3) {
        setNamed("CP0", code & 1 ? '1' : '0');
        setNamed("CP1", code & 2 ? '1' : '0');
    } else if (code >= 4 && code <= 11) {
        const int setting = code - 4;
        setNamed("FOSC0", setting & 1 ? '1' : '0');
        setNamed("FOSC1", setting & 2 ? '1' : '0');
        setNamed("FOSC2", setting & 4 ? '1' : '0');
    } else if (code >= 12 && code <= 19) {
        const int bit = m_icons[static_cast<std::size_t>(code - 12)].bit;
        if (bit >= 0 && bit < 16) {
            char& c = m_fuses[static_cast<std::size_t>(15 - bit)];
            c = c == '1' ? '0' : '1';
        }
    }
    // Comes last, because the parity depends on the bits just written.
    renewParity();
}

} // namespace kivoburner
