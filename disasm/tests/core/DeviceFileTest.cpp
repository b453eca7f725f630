/*
 * Follows a device from the text of the device file to the names in the disassembly.
 * readDeviceFile yields the lines and device names, ExtractPICInfo copies one device's section
 * into a Device and derives core and page count from its first line, and the register functions
 * search that section for operand names, bank comments and EQU lines. Most tests use short texts
 * written here; the last one applies the same steps to each section of the shipped file.
 */
#include "disasm/core/DeviceFile.h"
#include "disasm/core/ChipNames.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace kivodisasm;

namespace {

DeviceFile parse(const std::string& text)
{
    std::istringstream in(text);
    return readDeviceFile(in);
}

// A section is a bracketed name, then "<12-bit core, pages>", then "#" lines with a bank number
// and name;address pairs, and "%" lines with a register and its bit names from bit 0 up, "?"
// standing for an unnamed bit. The closing line starts with "[" and ends the last section without
// being a header itself.
const char* const kTwoDevices = "[16F84]\n"
                                "<False,2>\n"
                                "#0,INDF;0,TMR0;1,PCL;2,STATUS;3,FSR;4,PORTA;5,PORTB;6\n"
                                "#1,OPTION_REG;81,TRISA;85\n"
                                "%STATUS,C,DC,Z,PD,TO,RP0,RP1,IRP\n"
                                "\n"
                                "[12C508]\n"
                                "<TRUE,1>\n"
                                "#0,INDF;0,TMR0;1,PCL;2,STATUS;3,FSR;4,OSCCAL;5,GPIO;6\n"
                                "%STATUS,C,DC,Z,PD,TO,PA0,?,GPWUF\n"
                                "%GPIO,GP0,GP1\n"
                                "[ <, don't put anything past here\n";

} // namespace

TEST(DeviceFile, ListsHeadersButNeverTheLastLine)
{
    const DeviceFile file = parse(std::string(kTwoDevices) + "[LAST]\n");
    // [LAST] has the form of a header, but as the last line it is not listed.
    EXPECT_EQ(file.names, (std::vector<std::string>{"16F84", "12C508"}));
    EXPECT_FALSE(isDeviceHeader("[]"));
    EXPECT_FALSE(isDeviceHeader("[A]B"));
    EXPECT_FALSE(isDeviceHeader("[A]]"));
    EXPECT_FALSE(isDeviceHeader(" [A]"));
    EXPECT_TRUE(isDeviceHeader("[A B]"));
    // Three equal headers give two names, because the third is the last line.
    EXPECT_EQ(parse("[A]\n[A]\n[A]\n").names.size(), 2u); // duplicates are listed too
    // Lines are cut at 255 characters.
    EXPECT_EQ(parse(std::string(300, 'x') + "\n").lines.front().size(), 255u);
}

TEST(DeviceFile, SelectionSetsCoreAndPages)
{
    const DeviceFile file = parse(kTwoDevices);
    // One Device serves all three selections, so that each shows what a new selection replaces and
    // what it leaves.
    Device device;
    EXPECT_EQ(ExtractPICInfo(file.lines, "16F84", device), std::nullopt);
    EXPECT_FALSE(device.twelveBitCore);
    EXPECT_EQ(device.romPageCount, 2);
    EXPECT_EQ(device.section.size(), 4u); // the empty line is not taken
    EXPECT_EQ(ExtractPICInfo(file.lines, "12C508", device), std::nullopt);
    EXPECT_TRUE(device.twelveBitCore);
    EXPECT_EQ(device.romPageCount, 1);
    EXPECT_EQ(device.section.back(), "%GPIO,GP0,GP1");
    // A name that is not found keeps the section, which is checked again.
    EXPECT_EQ(ExtractPICInfo(file.lines, "16f84", device), std::nullopt);
    EXPECT_TRUE(device.twelveBitCore);
}

// There are three outcomes. A good section sets core and page count. A section without a closing
// "[" or with too few lines leaves both as they were. A core line that cannot be read replaces
// them with a 14-bit core and one page, and reports it.
TEST(DeviceFile, FaultySectionsGiveTheirMessages)
{
    // Together with the core line these make four lines, which is enough; the row with three lines
    // and an empty one is refused, since the empty line does not count.
    const std::string body = "#0,INDF;0\n%STATUS,C\n%X,Y\n";
    struct Case {
        std::string file;
        std::optional<std::string> message;
        bool twelveBit;
        int pages;
    };
    // Device starts as a 12-bit, 3-page selection so that "unchanged" and "defaults" differ.
    const Case cases[] = {
        {"[D]\n<false,2>\n" + body + "[\n", std::nullopt, false, 2},
        {"[D]\n<TRUE,1>\n" + body + "[\n", std::nullopt, true, 1},
        {"[D]\n<False,4>\n" + body + "[\n", std::nullopt, false, 4},
        {"[D]\n<False,2>\n" + body, kNoSectionEnd, true, 3},
        {"[D]\n<False,2>\n#0,A;0\n\n%B,C\n[\n", kInsufficient, true, 3},
        {"[D]\n<False,5>\n" + body + "[\n", kBadCoreLine, false, 1},
        {"[D]\n<False,0>\n" + body + "[\n", kBadCoreLine, false, 1},
        {"[D]\n<False 2>\n" + body + "[\n", kBadCoreLine, false, 1},
        {"[D]\n<Maybe,1>\n" + body + "[\n", kBadCoreLine, false, 1},
        {"[D]\nFalse,2\n" + body + "[\n", kBadCoreLine, false, 1},
        {"[D]\n<False,>\n" + body + "[\n", kBadCoreLine, false, 1},
        {"[D]\n<False,2>x\n" + body + "[\n", kBadCoreLine, false, 1},
        {"[D]\n<Falsey,2>\n" + body + "[\n", kBadCoreLine, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const DeviceFile file = parse(c.file);
        Device device;
        device.twelveBitCore = true;
        device.romPageCount = 3;
        EXPECT_EQ(ExtractPICInfo(file.lines, "D", device), c.message);
        EXPECT_EQ(device.twelveBitCore, c.twelveBit);
        EXPECT_EQ(device.romPageCount, c.pages);
    }
    EXPECT_EQ(std::string(kBadCoreLine),
              "Missing or incorrect <ROM - 5X> information in [chipdat.txt] data file.\nUsing default - <False,1>");
}

// The operand takes its name from the bank 0 line and the comment lists the same address in the
// other banks. Address 01 has no bank 0 name here and stays a number, while the comment still
// offers OPTION_REG from 81.
TEST(RegisterNames, OperandsAndBankComments)
{
    // STATUSX shares its beginning with STATUS, whose bits must still come from its own line: bit
    // 5 is RP0, not Q5.
    const Section section = {
        "<False,1>",
        "#0,INDF;0,STATUS;3,PORTA;5,RB;4F,RA;4",
        "#1,OPTION_REG;81,TRISA;85",
        "%STATUS,C,DC,Z,PD,TO,RP0,RP1,IRP",
        "%STATUSX,Q0,Q1,Q2,Q3,Q4,Q5,Q6,Q7",
        "%RA,?,A1",
    };
    struct Case {
        const char* address;
        const char* bit;
        const char* operand;
        const char* comment;
    };
    const Case cases[] = {
        {"05", "", "PORTA", "; ??? RAM Page TRISA"},
        {"03", "5", "STATUS,RP0", ""},
        {"03", "0", "STATUS,C", ""},
        {"05", "3", "PORTA,3", "; ??? RAM Page TRISA,3"},
        {"0C", "", "0x0C", ""},
        {"0C", "3", "0x0C,3", ""},
        {"01", "2", "0x01,2", "; ??? RAM Page OPTION_REG,2"},
        // A key is a whole address: ";4" is RA, not the RB at 4F.
        {"04", "", "RA", ""},
        {"4F", "", "RB", ""},
        // An unnamed bit and a bit past the line's names keep their numbers.
        {"04", "0", "RA,0", ""},
        {"04", "1", "RA,A1", ""},
        {"04", "7", "RA,7", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + "," + c.bit);
        std::string comment;
        EXPECT_EQ(ConvertToRAMMnemonic(section, c.address, c.bit, comment), c.operand);
        EXPECT_EQ(comment, c.comment);
    }
    std::string comment;
    // A section without register lines still gives a usable operand, made of the plain address and
    // bit.
    EXPECT_EQ(ConvertToRAMMnemonic({"<False,1>"}, "06", "1", comment), "0x06,1");
    EXPECT_EQ(GetBitMnemonic(section, "%STATUS", "", 1), "");
    EXPECT_EQ(GetBitMnemonic(section, "%STATUS", "2", 99), "");
    // A register without a bit line gets the bit number back with its comma, so the operand can be
    // put together in the same way as with a name.
    EXPECT_EQ(GetBitMnemonic(section, "%NONE", "2", 1), ",2");
    // Device file keys have no leading zero, so "05" must become "5" to match; "00" keeps one
    // digit.
    EXPECT_EQ(StripHexValue("05"), "5");
    EXPECT_EQ(StripHexValue("00"), "0");
    EXPECT_EQ(StripHexValue("0C"), "C");
    EXPECT_EQ(StripHexValue("1F"), "1F");
}

// The second argument is the bank. Bank 1 addresses are already complete in the file (81), while
// bank 2 adds 100h: 10 becomes 0110. A long name is kept whole with one blank behind it, and a ">"
// after the last address is dropped.
TEST(RegisterNames, EquateLines)
{
    std::vector<std::string> head;
    ExtractRamData("#0,INDF;0,PCLATH;A,LONGREGISTERNAME;1F", 0, head);
    ExtractRamData("#1,OPTION_REG;81", 1, head);
    ExtractRamData("#2,EXTRA;10", 2, head);
    ExtractRamData("#0,LAST;7>", 0, head);
    // The unnamed bit gets no line but still counts, which is why Z is 02h.
    ExtractBitData("%STATUS,C,?,Z", head);
    // A register without bit names still gets its three heading lines.
    ExtractBitData("%ODD", head);
    const std::vector<std::string> expected = {
        "INDF         EQU 0x0000",
        "PCLATH       EQU 0x000A",
        "LONGREGISTERNAME EQU 0x001F",
        "OPTION_REG   EQU 0x0081",
        "EXTRA        EQU 0x0110",
        "LAST         EQU 0x0007",
        ";",
        "; STATUS bits",
        ";",
        "C           EQU 00h",
        "Z           EQU 02h",
        ";",
        "; ODD bits",
        ";",
    };
    EXPECT_EQ(head, expected);
}

TEST(ShippedDeviceFile, EverySectionSelectsCleanly)
{
    std::ifstream in(std::string(KIVO_DISASM_SOURCE_DIR) + "/chipdat.txt");
    ASSERT_TRUE(in);
    const DeviceFile file = readDeviceFile(in);
    for (const char* name : {"16F84", "16C84", "16F83", "16C54", "16C55", "16C56", "16C57", "16C58"}) {
        EXPECT_NE(std::find(file.names.begin(), file.names.end(), name), file.names.end()) << name;
    }
    for (const std::string& name : file.names) {
        SCOPED_TRACE(name);
        Device device;
        // Selecting without a message means that the section is closed, long enough and has a
        // readable core line.
        EXPECT_EQ(ExtractPICInfo(file.lines, name, device), std::nullopt);
        // The core must agree with the name: 12-bit for names starting with 16C5 or 12C5, 14-bit
        // for the rest.
        EXPECT_EQ(device.twelveBitCore, name.rfind("16C5", 0) == 0 || name.rfind("12C5", 0) == 0);
        EXPECT_EQ(device.romPageCount, name == "16F877" ? 4 : 1);
        std::string comment;
        EXPECT_EQ(ConvertToRAMMnemonic(device.section, "03", "2", comment), "STATUS,Z");
    }
    // A four-bank device names one address in every bank.
    Device f877;
    ASSERT_EQ(ExtractPICInfo(file.lines, "16F877", f877), std::nullopt);
    std::string comment;
    EXPECT_EQ(ConvertToRAMMnemonic(f877.section, "0C", "0", comment), "PIR1,TMR1IF");
    // Each bank uses its own register's bit names; EEDATA has none for bit 0 and shows the number.
    EXPECT_EQ(comment, "; ??? RAM Page PIE1,TMR1IE / EEDATA,0 / EECON1,RD");
}
