/*
 * Runs small Intel HEX texts through the disassembler and compares result codes, status texts and
 * the assembly listing it writes. A run through the fixtures gives back two results, check and
 * build, together with the output text. Tests of refused input read the check result, and tests of
 * the listing make sure that the build result is kOk before they compare lines. Words are stored
 * low byte first and HEX addresses count bytes, so data 0528 at address 0040 is the word 2805h at
 * word address 0020h. The last test works on real files instead of strings.
 */
#include "Fixtures.h"
#include "disasm/core/FieldReaders.h"
#include "disasm/core/ResultCodes.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

using namespace kivodisasm;

namespace {

// The end record has count 00, address 0000 and type 01; its checksum FF brings the byte sum to
// 100h, which is zero in the low byte.
const std::string kEnd = ":00000001FF\n";
// Twelve columns is the width of the label field: "ad0000" and six spaces fill the same room in
// front of an instruction.
const std::string kBlank12(12, ' ');
// Built from kBlank12, so it has to stay below it: constants in one file are initialised in the
// order of their definitions.
const std::string kEmpty = kBlank12 + ";";

// The lines of the output after the header.
std::vector<std::string> bodyLines(const std::string& output, std::size_t headerLines)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    // The counter runs over the header lines too, so the first line kept is the one with index
    // headerLines. getline drops the newline, which is why the expected lines have none.
    for (std::size_t i = 0; std::getline(in, line); ++i) {
        if (i >= headerLines) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::size_t headerSize(const Device& device)
{
    // Asking the disassembler itself keeps the body tests independent of the header's length,
    // which can then change without shifting them.
    return Disassembler(device, "16F84").ProduceHeader().size();
}

} // namespace

// Each row is a whole file with one fault at most, so the code, the line index and the status text
// can be tied to that fault.
TEST(DisassemblyPass, EachResultCodeFromOneLine)
{
    struct Case {
        std::string file;
        int code;
        // Counted from zero; -1 when there is no line to point at. On success it is the index of
        // the end record, which equals the number of data records before it.
        int lineIndex;
        const char* status;
    };
    // The rows also fix the length limit. 9 characters and 34 digits make 43, the length of a full
    // 16-byte record, and get as far as the byte count check; 9 and 35 make 44 and fail on length.
    // A lone colon passes the colon check and then fails for its missing count. Data 003B is the
    // word 3B00h, which is no instruction.
    const Case cases[] = {
        {":020000000528D1\n" + kEnd, kOk, 1, "[OK]:  1 records disassembled successfully."},
        {":10000000" + std::string(35, '0') + "\n", kLineLength, 0, "[ERROR 01]: Record line length is invalid."},
        {"\n", kNoColon, 0, "[ERROR 02]: Record line not formatted correctly."},
        {"020000000528D1\n", kNoColon, 0, "[ERROR 02]: Record line not formatted correctly."},
        {":0G0000000528D1\n", kBadByteCount, 0, "[ERROR 03]: Byte Field is invalid."},
        {":\n", kBadByteCount, 0, "[ERROR 03]: Byte Field is invalid."},
        {":02000X000528D1\n", kBadAddress, 0, "[ERROR 04]: Address Field is invalid."},
        {":0200000Z0528D1\n", kBadRecordType, 0, "[ERROR 05]: Data in Record Type field is invalid."},
        {":020000020528D1\n", kUnknownRecordType, 0, "[ERROR 06]: Record Type field not equal to 00 or 01."},
        {":02000000052XD1\n", kBadCodeData, 0, "[ERROR 07]: Code data is not a hex value."},
        {":030000000528FFD1\n", kBadCodeData, 0, "[ERROR 07]: Code data is not a hex value."},
        {":02000000003BD1\n", kNoInstruction, 0, "[ERROR 08]: Data cannot be converted to an instruction."},
        {":040000000528D1\n", kTooShort, 0, "[ERROR 09]: Byte count value less than specified."},
        {":FF000000" + std::string(34, '0') + "\n", kTooShort, 0, "[ERROR 09]: Byte count value less than specified."},
        {":020000000528D1\n", kNoEndRecord, 0, "[WARNING 01]: Did not find EOF marker in HEX file."},
        {"", kEmptyFile, -1, "[WARNING 02]: The file holds no records."},
        {":010000000528D1\n", kTooLong, 0, "[ERROR 10]: Byte count value more than specified."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fixtures::Run run = fixtures::disassemble(c.file, fixtures::f84Device());
        EXPECT_EQ(run.check.code, c.code);
        EXPECT_EQ(run.check.lineIndex, c.lineIndex);
        EXPECT_EQ(statusText(run.check.code, run.check.lineIndex), c.status);
        // A successful run has output and no offending line, so these two checks are for the other
        // codes, the warnings included.
        if (c.code != kOk) {
            // For the empty file, find gives npos and substr yields an empty string, which is the
            // line data expected there.
            std::string firstLine = c.file.substr(0, c.file.find('\n'));
            EXPECT_EQ(run.check.lineData, firstLine);
            EXPECT_TRUE(run.output.empty());
        }
    }
}

// One record is tried at its exact length, two digits longer and two digits shorter, so both sides
// of the limit are covered.
TEST(DisassemblyPass, RecordLengthFollowsTheByteCount)
{
    const std::string exact = ":0400000005280000CF";
    // Colon 1, count 2, address 4, type 2, data 8 for four bytes, checksum 2: 19 characters.
    ASSERT_EQ(exact.size(), 19u);
    EXPECT_EQ(fixtures::disassemble(exact + "\n" + kEnd, fixtures::f84Device()).check.code, kOk);
    EXPECT_EQ(fixtures::disassemble(exact + "00\n" + kEnd, fixtures::f84Device()).check.code, kTooLong);
    // Cutting two digits leaves 17 characters. The last 00 then stands where the checksum belongs,
    // and only three data bytes remain for a count of 04.
    EXPECT_EQ(fixtures::disassemble(exact.substr(0, 17) + "\n" + kEnd, fixtures::f84Device()).check.code, kTooShort);
}

TEST(DisassemblyPass, OddByteCountIsRefusedNotPairedWithTheChecksum)
{
    // 05 28 08 + checksum C8: read as words, "08C8" would pass for a MOVF.
    const fixtures::Run run = fixtures::disassemble(":03000000052808C8\n" + kEnd, fixtures::f84Device());
    EXPECT_EQ(run.check.code, kBadCodeData);
    // The word 2805h in front of the odd byte has been counted before the record is refused.
    EXPECT_EQ(run.check.wordCount, 1);
}

TEST(DisassemblyPass, FieldColoursFollowTheCode)
{
    // The flags follow the order of the fields in a record: the colon code sets the first, the
    // address code the third, the missing end record the fourth. A wrong length for the count sets
    // the second and the fifth, because either the count or the data may be at fault.
    EXPECT_EQ(resultText(kLineLength).red, (FieldColours{true, true, true, true, true, true}));
    EXPECT_EQ(resultText(kNoColon).red, (FieldColours{true, false, false, false, false, false}));
    EXPECT_EQ(resultText(kBadAddress).red, (FieldColours{false, false, true, false, false, false}));
    EXPECT_EQ(resultText(kNoEndRecord).red, (FieldColours{false, false, false, true, false, false}));
    EXPECT_EQ(resultText(kTooShort).red, (FieldColours{false, true, false, false, true, false}));
    EXPECT_EQ(resultText(kLabelTableFull).red, (FieldColours{false, true, false, false, true, false}));
    EXPECT_EQ(resultText(kOk).red, FieldColours{});
}

TEST(DisassemblyPass, LabelTableFullStopsTheCheckingPass)
{
    // With two pages each new target takes two slots: the 1499th distinct CALL target finds no room.
    std::string hex;
    // 188 records of 8 words give 1504 CALLs, a few more than the 1498 that fit, so the table
    // fills inside the last record.
    for (int word = 0; word < 1504; word += 8) {
        // The address field is the word address doubled. labelOf gives "ad" and four hex digits,
        // and substr(2) leaves the digits.
        std::string line = ":10" + labelOf(word * 2).substr(2) + "00";
        for (int i = 0; i < 8; ++i) {
            const int target = word + i;
            // The extra 100h bit forces three digits, so that substr(1) leaves two with their
            // leading zero. Target 1F4h gives 1F4 and 121, cut to F4 and 21: the word 21F4h, CALL
            // 1F4h. Each target is the CALL's own address, which makes them all distinct.
            line += hexText((target & 0xFF) | 0x100).substr(1) + hexText(0x120 | (target >> 8)).substr(1);
        }
        hex += line + "00\n";
    }
    const fixtures::Run run = fixtures::disassemble(hex + kEnd, fixtures::f84Device(2));
    EXPECT_EQ(run.check.code, kLabelTableFull);
    // The CALL that finds no room is not counted. It is the third word of the last record, which
    // starts at word 1496.
    EXPECT_EQ(run.check.wordCount, 1498);
    EXPECT_EQ(statusText(run.check.code, 0), "[ERROR 11]: Too many GOTO/CALL instructions to resolve.");
}

TEST(DisassemblyOutput, HeaderOrgInstructionsAndEnd)
{
    const Device device = fixtures::f84Device();
    // The words are 1683h, 0085h and 3FFFh.
    const fixtures::Run run = fixtures::disassemble(":0600000083168500FF3F9E\n" + kEnd, device);
    ASSERT_EQ(run.build.code, kOk);
    // 3FFFh counts as a word here although it gets no line in the body below.
    EXPECT_EQ(run.build.wordCount, 3);

    const std::vector<std::string> head = Disassembler(device, "16F84").ProduceHeader();
    // Register names are padded to 13 columns and bit names to 12. Page 1 lists only registers
    // that differ from page 0, so STATUS has no second entry at 83h.
    const std::vector<std::string> expectedHead = {
        ";",
        "; ******* Ostrel Software *******",
        ";",
        "         LIST   P=PIC16F84",
        ";",
        ";",
        "; RAM Page 0 Registers",
        ";",
        "INDF         EQU 0x0000",
        "TMR0         EQU 0x0001",
        "PCL          EQU 0x0002",
        "STATUS       EQU 0x0003",
        "FSR          EQU 0x0004",
        "PORTA        EQU 0x0005",
        "PORTB        EQU 0x0006",
        "EEDATA       EQU 0x0008",
        "EEADR        EQU 0x0009",
        "PCLATH       EQU 0x000A",
        "INTCON       EQU 0x000B",
        ";",
        "; RAM Page 1 Registers",
        ";",
        "OPTION_REG   EQU 0x0081",
        "TRISA        EQU 0x0085",
        "TRISB        EQU 0x0086",
        "EECON1       EQU 0x0088",
        "EECON2       EQU 0x0089",
        ";",
        "; STATUS bits",
        ";",
        "C           EQU 00h",
        "DC          EQU 01h",
        "Z           EQU 02h",
        "PD          EQU 03h",
        "TO          EQU 04h",
        "RP0         EQU 05h",
        "RP1         EQU 06h",
        "IRP         EQU 07h",
        ";",
        "; INTCON bits",
        ";",
        "RBIF        EQU 00h",
        "INTF        EQU 01h",
        "T0IF        EQU 02h",
        "RBIE        EQU 03h",
        "INTE        EQU 04h",
        "T0IE        EQU 05h",
        "EEIE        EQU 06h",
        "GIE         EQU 07h",
        ";",
        ";",
    };
    EXPECT_EQ(head, expectedHead);

    const std::vector<std::string> body = bodyLines(run.output, head.size());
    // BSF STATUS,RP0 selects RAM page 1, where address 05h means 85h. The instruction still prints
    // PORTA, and the note adds the name from page 1, TRISA.
    const std::vector<std::string> expectedBody = {
        kEmpty,
        kBlank12 + "ORG 0000h",
        kEmpty,
        kBlank12 + "BSF STATUS,RP0",
        kBlank12 + "MOVWF PORTA              ; ??? RAM Page TRISA",
        kEmpty,
        kBlank12 + "end",
        kEmpty,
    };
    EXPECT_EQ(body, expectedBody);
}

TEST(DisassemblyOutput, OrgLinesOnlyWhereTheAddressJumps)
{
    // Sixteen zero bytes, which are eight NOP words.
    const std::string sixteen = std::string("0000") + "0000" + "0000" + "0000" + "0000" + "0000" + "0000" + "0000";
    // Halving the byte addresses gives the expected ORG values: 0040 is 0020h, 400E is 2007h, 4200
    // is 2100h and 4204 is 2102h.
    const std::string hex = ":10000000" + sixteen + "F0\n" + ":10001000" + sixteen + "E0\n" + ":02004000FF3F80\n" +
                            ":020042000800B4\n" + ":02400E00F13E81\n" + ":024200000000BC\n" + ":024204000000B8\n" +
                            kEnd;
    const Device device = fixtures::f84Device();
    const fixtures::Run run = fixtures::disassemble(hex, device);
    ASSERT_EQ(run.build.code, kOk);
    // Seven data records stand before the end record, so its index is 7.
    EXPECT_EQ(run.build.lineIndex, 7);
    const std::vector<std::string> body = bodyLines(run.output, headerSize(device));
    std::vector<std::string> expected = {kEmpty, kBlank12 + "ORG 0000h", kEmpty};
    // The second record starts at word 0008h, directly after 0007h, so the 16 NOPs run on without
    // another ORG.
    expected.insert(expected.end(), 16, kBlank12 + "NOP");
    // 3FFF at word 0020h makes no line; the RETURN at 0021h gets an ORG, or it would be assembled at 0020h.
    expected.insert(expected.end(), {kEmpty, kBlank12 + "ORG 0020h", kEmpty, kEmpty, kBlank12 + "ORG 0021h", kEmpty,
                                     kBlank12 + "RETURN", kEmpty});
    // The configuration word and the EEPROM bytes are written as data, not as the instructions their bits spell.
    expected.insert(expected.end(), {kEmpty, kBlank12 + "ORG 2007h", kEmpty, kBlank12 + "__config 0x3EF1"});
    expected.insert(expected.end(), {kEmpty, kBlank12 + "ORG 2100h", kEmpty, kBlank12 + "de 0x00"});
    // Word 2101h is absent from the input, so the second byte needs its own ORG.
    expected.insert(expected.end(), {kEmpty, kBlank12 + "ORG 2102h", kEmpty, kBlank12 + "de 0x00"});
    expected.insert(expected.end(), {kEmpty, kBlank12 + "end", kEmpty});
    EXPECT_EQ(body, expected);
}

TEST(DisassemblyOutput, DataAboveProgramMemoryIsWrittenAsData)
{
    // ID location 2000h, the configuration word, EEPROM bytes that spell no instruction, a word in EEPROM; the
    // GOTO's target holds no word, so an equate defines its label.
    const std::string hex = ":020000000528D1\n:02400000010BB2\n:02400E00F13F80\n:06420000010007000F00A1\n"
                            ":02420600AB12F9\n" +
                            kEnd;
    const fixtures::Run run = fixtures::disassemble(hex, fixtures::f84Device());
    // Stops the test here on failure, since a refused file has no output and the iterators below
    // would run out of range. The message shows the line that was refused.
    ASSERT_EQ(run.build.code, kOk) << run.build.lineData;
    const std::vector<std::string> body = bodyLines(run.output, headerSize(fixtures::f84Device()));
    // Leaves out the opening ORG group with the GOTO and its separator, five lines, and the
    // closing three lines around "end".
    const std::vector<std::string> data(body.begin() + 5, body.end() - 3);
    // 12ABh does not fit in a byte, so it becomes dw where its neighbours become de. It sits at
    // 2103h, right after 2102h, and needs no ORG.
    EXPECT_EQ(data, (std::vector<std::string>{kEmpty, kBlank12 + "ORG 2000h", kEmpty, kBlank12 + "dw 0x0B01", kEmpty,
                                              kBlank12 + "ORG 2007h", kEmpty, kBlank12 + "__config 0x3FF1", kEmpty,
                                              kBlank12 + "ORG 2100h", kEmpty, kBlank12 + "de 0x01",
                                              kBlank12 + "de 0x07", kBlank12 + "de 0x0F", kBlank12 + "dw 0x12AB",
                                              kEmpty, "ad0005      EQU 0x0005"}));
}

TEST(DisassemblyPass, AWrongChecksumIsNamedAndTheFileStillDisassembled)
{
    const fixtures::Run run = fixtures::disassemble(
        ":020000000528D1\n:020002000528D0\n:020004000528CF\n:020006000528XX\n" + kEnd, fixtures::f84Device());
    EXPECT_EQ(run.build.code, kOk);
    EXPECT_EQ(run.build.badChecksumLines, (std::vector<int>{1, 2}));
    // A merged pair has no checksums to check.
    const fixtures::Run merged = fixtures::disassemble(":020000000528XX\n" + kEnd, fixtures::f84Device());
    EXPECT_TRUE(merged.build.badChecksumLines.empty());
}

TEST(DisassemblyOutput, LabelsAndDuplicateRomNotes)
{
    // 0000: GOTO 2; 0001: CALL 0; 0002: RETURN
    const std::string hex = ":06000000022800200800A8\n" + kEnd;
    // The same program is read for one, two and four program pages. Only the duplicate notes may
    // differ between the runs.
    for (const int pages : {1, 2, 4}) {
        SCOPED_TRACE(pages);
        const Device device = fixtures::f84Device(pages);
        const fixtures::Run run = fixtures::disassemble(hex, device);
        ASSERT_EQ(run.build.code, kOk);
        const std::vector<std::string> body = bodyLines(run.output, headerSize(device));
        // A page is 800h words, so target 0002h also appears as 0802h, and with four pages as
        // 1002h and 1802h too.
        const std::string note1 =
            pages == 2 ? "; ??? Duplicate ROM - ad0802" : "; ??? Duplicate ROM - ad0802, ad1002, ad1802";
        const std::string note2 =
            pages == 2 ? "; ??? Duplicate ROM - ad0800" : "; ??? Duplicate ROM - ad0800, ad1000, ad1800";
        // Word 0001h is not the target of any jump, so its CALL line gets blanks in place of a
        // label.
        std::vector<std::string> expected = {kEmpty, kBlank12 + "ORG 0000h", kEmpty, "ad0000      GOTO ad0002"};
        if (pages > 1) {
            expected.push_back(note1);
        }
        expected.insert(expected.end(), {kEmpty, kBlank12 + "CALL ad0000"});
        if (pages > 1) {
            expected.push_back(note2);
        }
        expected.insert(expected.end(), {kEmpty, "ad0002      RETURN", kEmpty, kEmpty, kBlank12 + "end", kEmpty});
        EXPECT_EQ(body, expected);
    }
}

TEST(DisassemblyFile, NeverWritesOverItsInput)
{
    // A hex file named prog.dis (opened through "All Files") would be emptied by its own output.
    platform::testing::TempFolder folder;
    const std::string hex = ":020000000528D1\n" + kEnd;
    const auto input = folder.write("prog.dis", hex);
    // Input and output are the same path, which must be noticed before the output is opened for
    // writing.
    const RunResult run = disassembleFile(fixtures::f84Device(), "16F84", input, folder.file("prog.dis"));
    ASSERT_TRUE(run.ioError);
    EXPECT_NE(run.ioError->find("prog.dis"), std::string::npos);
    // The error alone would not prove much; the content has to be unchanged as well.
    EXPECT_EQ(folder.read("prog.dis"), hex);
}
