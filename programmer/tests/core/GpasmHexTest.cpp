// Hex files made by gpasm load into the image word for word, and what the programmer saves agrees with them.
#include "TestRecords.h"

#include "lib/inhx8m/Inhx8m.h"
#include "programmer/core/HexLoader.h"
#include "programmer/core/SaveRange.h"

#include "platform/testing/ExternalTool.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

using kivoburner::ProgramImage;

namespace {

// Labels must start in the first column, so the text is not indented with the code. It fills words
// 0 to 2 and 100h to 101h, the configuration word, and five data EEPROM bytes: 1, 2, 3, H and i.
constexpr const char* kProgram = R"(        list p=16f84
        __config 0x3FF1
        org 0
start   movlw 0x55
        movwf 0x0C
        goto start
        org 0x100
        retlw 0x42
        retlw 0x43
        org 0x2100
        de 1, 2, 3, "Hi"
        end
)";

// Reads a file with the inhx8m library instead of the programmer's own loader, so the tests
// compare two separate readings. Keys are word addresses.
inhx8m::WordImage wordsOf(const std::filesystem::path& file)
{
    std::ifstream in(file);
    const inhx8m::ReadResult read = inhx8m::read(in);
    EXPECT_TRUE(read.ok()) << (read.error ? read.error->message : "");
    return inhx8m::toWords(inhx8m::toBytes(read.records));
}

// Assembles the program afresh for each test and holds it twice: as the library reads it and as
// the loader puts it into image and fuses.
class GpasmHex : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so a machine without gpasm
        // reports a skip and not a failure.
        if (!platform::testing::findOnPath("gpasm")) {
            GTEST_SKIP() << "gpasm is not installed";
        }
        // The stream is a temporary and closes at the end of this statement, so the source is
        // complete on disk before gpasm opens it.
        std::ofstream(m_folder.file("prog.asm")) << kProgram;
        ASSERT_EQ(platform::testing::runTool({"gpasm", "-a", "inhx8m", "-p", "p16f84", "prog.asm"},
                                             m_folder.file("gpasm.log"), m_folder.path()),
                  0);
        m_gpasm = wordsOf(m_folder.file("prog.hex"));
        const auto lines = kivoburner::readHexLines(m_folder.file("prog.hex"));
        ASSERT_TRUE(lines.has_value());
        // The scan returns a reason on refusal and nothing when the lines are valid. It comes
        // before the conversion, as does choosing the device.
        ASSERT_FALSE(kivoburner::ScanHexFile(*lines, true));
        m_fuses.selectDevice(m_device, false);
        kivoburner::CreateHexFile(*lines, m_image, m_fuses, &m_device, false);
    }

    platform::testing::FakeDesktop m_desktop;
    platform::testing::TempFolder m_folder;
    kivoburner::ChipRecord m_device = kivoburner::testing::shippedRecord("16F84");
    ProgramImage m_image;
    kivoburner::FuseModel m_fuses;
    inhx8m::WordImage m_gpasm;
};

} // namespace

TEST_F(GpasmHex, LoadsWordForWord)
{
    ASSERT_EQ(m_gpasm.count(0x2007), 1u);
    EXPECT_EQ(m_fuses.value(), m_gpasm.at(0x2007));
    int eepromBytes = 0;
    for (const auto& [address, word] : m_gpasm) {
        // Program words lie below 2000h and data EEPROM from 2100h. The configuration word between
        // them has been compared above.
        if (address < 0x2000) {
            EXPECT_EQ(m_image.word(static_cast<int>(address)), word) << address;
        } else if (address >= 0x2100) {
            EXPECT_EQ(m_image.eepromByte(static_cast<int>(address - 0x2100)), word & 0xFF) << address;
            ++eepromBytes;
        }
    }
    // Guards against a loop that passes because it met no EEPROM words.
    EXPECT_EQ(eepromBytes, 5);
    // The word for retlw 0x42 is 3442. Word 5 is not in the source and must have stayed blank.
    EXPECT_EQ(m_image.word(0x100), 0x3442);
    EXPECT_EQ(m_image.word(5), 0x3FFF);
    EXPECT_TRUE(m_desktop.messages().empty());
}

TEST_F(GpasmHex, SavedWholeAndRangeAgreeWithGpasm)
{
    // 0 to 3FFh is the whole program memory of 1024 words. An empty result means the file was
    // saved.
    ASSERT_FALSE(kivoburner::SaveINHX8MFile(m_folder.file("whole.hex"), m_image,
                                            kivoburner::SaveRequest{0, 0x3FF, &m_device, false, m_fuses.value()})
                     .has_value());
    const inhx8m::WordImage whole = wordsOf(m_folder.file("whole.hex"));
    for (const auto& [address, word] : m_gpasm) {
        ASSERT_EQ(whole.count(address), 1u) << address;
        EXPECT_EQ(whole.at(address), word) << address;
    }
    // Every other word of the device is blank.
    for (const auto& [address, word] : whole) {
        if (!m_gpasm.count(address)) {
            // A blank program word is 3FFF, while a blank data EEPROM byte is stored as the word
            // 00FF.
            EXPECT_TRUE(word == 0x3FFF || (address >= 0x2100 && word == 0x00FF)) << address;
        }
    }

    ASSERT_FALSE(kivoburner::SaveINHX8MFile(m_folder.file("range.hex"), m_image,
                                            kivoburner::SaveRequest{0, 2, &m_device, false, m_fuses.value()})
                     .has_value());
    const inhx8m::WordImage range = wordsOf(m_folder.file("range.hex"));
    // A partial range holds its three program words and nothing else: neither the configuration
    // word nor the EEPROM data is added.
    ASSERT_EQ(range.size(), 3u);
    for (const auto& [address, word] : range) {
        EXPECT_EQ(word, m_gpasm.at(address));
    }
}
