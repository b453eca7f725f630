#pragma once

#include "ChipRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kivoburner {

// The configuration word of the chosen device as FuseString (16 characters "0"/"1", bit 15 first) and the row of up
// to eight icons that shows and changes it. Slots 0-3 are the upper row, 4-7 the lower.
class FuseModel {
public:
    enum class IconKind { None = 0, CodeProtect = 1, Oscillator = 2, On = 3, Off = 4 };
    struct Icon {
        IconKind kind = IconKind::None;
        int bit = -1;     // the configuration bit of a function icon
        std::string file; // the picture's file name, empty for an empty slot
        std::string caption;
    };
    static constexpr int kSlots = 8;
    static constexpr const char* kAllOnes = "1111111111111111";

    // Choosing a device: clears the icons, sets the code-protect and oscillator settings to their last (all ones)
    // and, unless a file has been loaded, FuseString to all ones.
    void selectDevice(const ChipRecord& record, bool fileLoaded);
    void clearDevice();
    bool hasDevice() const { return m_device.has_value(); }

    const std::string& FuseString() const { return m_fuses; }
    std::uint16_t value() const;
    void setValue(std::uint16_t value);
    void setAllOnes() { m_fuses = kAllOnes; }

    // Lays out the icons from the record's icon slots (fixed slots for the known pictures, the first free slot for
    // the others), captioned from the last setting of each list.
    void RedrawProgrammerSettings();
    // Makes FuseString agree with the fuse names and re-captions the icons; false when code-protect positions of
    // one name disagree.
    bool UpdateNewFuseData();
    // A click on an icon: its next setting. False for an empty slot.
    bool DrawIconText(int slot);
    // 0-3 a code-protect setting, 4-11 an oscillator setting, 12-19 toggles the function bit of slot code - 12.
    void SetConfigFuseData(int code);

    const Icon& icon(int slot) const { return m_icons.at(static_cast<std::size_t>(slot)); }
    int codeProtectCount() const { return m_cpCount; }
    int codeProtectOption() const { return m_cpOption; }
    int oscCount() const { return m_oscCount; }
    int oscOption() const { return m_oscOption; }

    // The fixed slot of a known icon picture, or -1.
    static int fixedSlot(const std::string& file);

private:
    int countNamed(const std::string& name) const;
    void setNamed(const std::string& name, char value);
    void renewParity();
    std::optional<bool> bitTestFlag(int bit) const; // nothing when the bit has no bit-test slot
    void captionFunction(Icon& icon) const;

    std::optional<ChipRecord> m_device;
    std::string m_fuses = kAllOnes;
    std::array<Icon, kSlots> m_icons{};
    int m_cpCount = 2;
    int m_cpOption = 1;
    int m_oscCount = 2;
    int m_oscOption = 1;
};

} // namespace kivoburner
