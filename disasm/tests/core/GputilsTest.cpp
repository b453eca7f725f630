// Round trips through gputils: programs assembled by gpasm are disassembled, assembled again and compared word
// for word, and the decoders are compared with gpdasm over every word it decodes.
#include "Fixtures.h"
#include "disasm/core/FieldReaders.h"
#include "disasm/core/ResultCodes.h"
#include "disasm/core/SplitHexMerge.h"
#include "lib/inhx8m/Inhx8m.h"
#include "platform/testing/ExternalTool.h"
#include "platform/testing/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>

using namespace kivodisasm;
using platform::testing::TempFolder;

namespace {

// A failed selection is recorded as a test failure here, but the Device is returned all the same,
// as a function with a return value cannot use the ASSERT macros.
Device shippedDevice(const std::string& name)
{
    std::ifstream in(std::string(KIVO_DISASM_SOURCE_DIR) + "/chipdat.txt");
    const DeviceFile file = readDeviceFile(in);
    Device device;
    EXPECT_EQ(ExtractPICInfo(file.lines, name, device), std::nullopt);
    return device;
}

// Runs gpasm on the source and reads its hex file back as a map from word address to word. The
// tool's messages go into a log beside the hex file, which is printed when gpasm fails. Failures
// do not stop the caller, so callers check that the words are there before they rely on them.
inhx8m::WordImage assemble(const TempFolder& folder, const std::string& source, const std::string& hexName,
                           const std::string& processor = "p16f84")
{
    const std::filesystem::path hex = folder.file(hexName);
    const int status = platform::testing::runTool(
        {"gpasm", "-a", "inhx8m", "-p", processor, "-o", hex.string(), source}, folder.file(hexName + ".log"));
    EXPECT_EQ(status, 0) << folder.read(hexName + ".log");
    std::ifstream in(hex);
    const inhx8m::ReadResult result = inhx8m::read(in);
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error->text(hexName));
    return inhx8m::toWords(inhx8m::toBytes(result.records));
}

// Program words of 3FFF are the erased state, which the disassembly leaves out as the chip holds it anyway.
inhx8m::WordImage withoutErasedWords(inhx8m::WordImage words)
{
    // The limit of 2000h keeps the words above program memory, such as configuration and EEPROM,
    // whatever their value. The image is taken by value, so the caller's own stays complete.
    std::erase_if(words, [](const auto& word) { return word.first < 0x2000 && word.second == 0x3FFF; });
    return words;
}

// Disassembles the hex file for the device into DIS in the folder, then assembles that again: its words.
inhx8m::WordImage reassembled(const TempFolder& folder, const Device& device, const std::string& deviceName,
                              const std::filesystem::path& hex, const std::string& dis,
                              const std::string& processor = "p16f84")
{
    // The result has two kinds of failure: ioError for files and pass.code for the contents of the
    // hex file. Either one ends in an empty image, so the caller's comparison fails as well
    // instead of looking at an old file.
    const RunResult run = disassembleFile(device, deviceName, hex, folder.file(dis));
    if (run.ioError) {
        ADD_FAILURE() << *run.ioError;
        return {};
    }
    if (run.pass.code != kOk) {
        ADD_FAILURE() << statusText(run.pass.code, run.pass.lineIndex) << " " << run.pass.lineData;
        return {};
    }
    return assemble(folder, folder.file(dis).string(), "again.hex", processor);
}

// A null source stands for the program that jumpPage generates.
struct Program {
    const char* name;
    const char* source;
};

// Each program aims at one difficulty of the way back. The RETLW values 27h and 3Bh are a quote
// and a semicolon, which end up inside the comment of their line. Erased words inside a record
// leave gaps, after which the next line must still land on its own address. Words that are no
// instruction have to survive as data, and jumps to addresses without a word need a label that no
// line carries, which gpasm must still find defined.
const Program kPrograms[] = {
    {"every instruction", R"(
        org 0
start   bsf 3,5
        movlw 0xFF
        movwf 0x85
        movwf 0x86
        movwf 0x81
        bsf 0x88,2
        bcf 3,5
        clrf 5
        clrf 6
        clrw
        addwf 0x0C,f
        addwf 0x0C,w
        andwf 0x0D,f
        comf 0x0E,w
        decf 0x0F,f
        decfsz 0x10,f
        goto start
        incf 0x11,w
        incfsz 0x12,f
        iorwf 0x13,w
        movf 0x14,f
        rlf 0x15,w
        rrf 0x16,f
        subwf 0x17,w
        swapf 0x18,f
        xorwf 0x19,w
        movwf 0x7F
        bsf 0x0B,7
        bcf 0x0B,1
        btfsc 3,2
        btfss 3,0
        btfss 5,4
        nop
        addlw 0x10
        andlw 0x0F
        call sub
        clrwdt
        iorlw 0x80
        sublw 0x20
        xorlw 0xAA
        movlw 0
        retfie
        sleep
        option
        tris 6
        tris 5
        movf 0x4F,w
sub     retlw 0x41
        retlw 0x27
        retlw 0x3B
        retlw 0xFF
        return
        end
)"},
    {"tables, gaps, configuration and EEPROM", R"(
        __config 0x3FF1
        org 0
        goto main
        org 4
        retfie
        org 0x10
table   addwf 2,f
        retlw 'H'
        retlw 'i'
        retlw 0
main    movlw 1
        call table
        movwf 0x20
        goto main
        org 0x200
far     goto far
        org 0x3FF
        goto 0
        org 0x2100
        de 0x80, 0xFF, 0x00, 0x08, 0x85, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F
        org 0x21FF
        de 0x3B
        end
)"},
    {"erased words inside a record", R"(
        org 0
        nop
        dw 0x3FFF
        dw 0x3FFF
        goto 0
        dw 0x3FFF
        end
)"},
    {"ID locations and a configuration word that is no instruction", R"(
        __config 0x3FF1
        __idlocs 0x1234
        org 0
        goto 0
        end
)"},
    {"a data table of words that are no instruction", R"(
        org 0
        call table
        goto 0
table   addwf 2,f
        dw 0x3B00, 0x0001, 0x0010, 0x0100, 0x3741, 0x0020
        end
)"},
    {"jumps to addresses that hold no word", R"(
        org 0
        goto 0x10
        call 0x3FF
        goto 0x7FF
        call 2
        dw 0x3FFF
        end
)"},
    {"a full page of jumps", nullptr},
};

std::string jumpPage()
{
    // 1024 words: each a GOTO or CALL to a word further on, so that every line carries a label.
    std::string source = "        org 0\n";
    for (int word = 0; word < 1024; ++word) {
        // As 37 is odd and 1024 a power of two, the targets are all different and each word is hit
        // exactly once: word 0 goes to 11, word 1 to 48.
        const int target = (word * 37 + 11) % 1024;
        source += "w" + std::to_string(word) + (word % 2 ? " call w" : " goto w") + std::to_string(target) + "\n";
    }
    return source + "        end\n";
}

} // namespace

TEST(GpasmRoundTrip, DisassemblyAssemblesToTheSameWords)
{
    // The tool is optional on a build machine, so its absence skips the test and does not fail it.
    if (!platform::testing::findOnPath("gpasm")) {
        GTEST_SKIP() << "gpasm is not installed";
    }
    const Device device = shippedDevice("16F84");
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        // A new folder for each program, so that no file of an earlier one can be read by mistake.
        TempFolder folder;
        folder.write("prog.asm", program.source ? program.source : jumpPage());
        const inhx8m::WordImage original = assemble(folder, folder.file("prog.asm").string(), "prog.hex");
        // Two empty images would compare as equal, so an empty original has to stop the test.
        ASSERT_FALSE(original.empty());

        // The images are compared as maps, so a word at a wrong address fails just like a wrong
        // word.
        EXPECT_EQ(reassembled(folder, device, "16F84", folder.file("prog.hex"), "prog.dis"),
                  withoutErasedWords(original))
            << folder.read("prog.dis");
    }
}

// gpasm writes byte addresses (twice the word address) in the address fields of a split pair.
TEST(GpasmRoundTrip, SplitPairsFromGpasmDisassembleAtTheirOwnAddresses)
{
    // Word 10h stands at 0020 in such a pair. Were that taken for a word address, it would be
    // doubled once more and the whole program would move, which the comparison below would show.
    if (!platform::testing::findOnPath("gpasm")) {
        GTEST_SKIP() << "gpasm is not installed";
    }
    const Device device = shippedDevice("16F84");
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        TempFolder folder;
        folder.write("prog.asm", program.source ? program.source : jumpPage());
        // The reference comes from the plain INHX8M file of the same source, so it does not depend
        // on the merge being tested.
        const inhx8m::WordImage original = assemble(folder, folder.file("prog.asm").string(), "prog.hex");
        ASSERT_EQ(platform::testing::runTool({"gpasm", "-a", "inhx8s", "-p", "p16f84", "-o",
                                              folder.file("split").string(), folder.file("prog.asm").string()},
                                             folder.file("split.log")),
                  0);
        // The .hxl file is the one to name; the merge finds the .hxh file beside it and writes the
        // .dsm file that is then disassembled.
        const MergeResult merge = ConvertSplitHexToHex(folder.file("split.hxl"));
        ASSERT_TRUE(merge.merged) << merge.problem;
        EXPECT_EQ(reassembled(folder, device, "16F84", merge.mergedFileName, "split.dis"), withoutErasedWords(original))
            << folder.read("split.dis");
    }
}

// The same round trip for the 12-bit core. The original is compared as it is, since none of its
// words is the erased 0FFF. The jump to 1F0h lies beyond the first 256 words and so needs the
// ninth target bit of GOTO.
TEST(GpasmRoundTrip, TwelveBitDisassemblyAssemblesToTheSameWords)
{
    if (!platform::testing::findOnPath("gpasm")) {
        GTEST_SKIP() << "gpasm is not installed";
    }
    const Device device = shippedDevice("16C54");
    ASSERT_TRUE(device.twelveBitCore);
    TempFolder folder;
    folder.write("prog.asm", R"(
        __config 0xFF9
        org 0
start   movlw 0xFE
        tris 6
        tris 5
        option
        clrf 6
        clrw
        movwf 0x08
        addwf 0x08,f
        addwf 0x08,w
        andwf 0x09,f
        comf 0x0A,w
        decf 0x0B,f
        decfsz 0x0C,f
        goto start
        incf 0x0D,w
        incfsz 0x0E,f
        iorwf 0x0F,w
        movf 0x10,f
        rlf 0x11,w
        rrf 0x12,f
        subwf 0x13,w
        swapf 0x14,f
        xorwf 0x1F,w
        bcf 3,0
        bsf 3,5
        btfsc 6,7
        btfss 3,2
        nop
        andlw 0x0F
        iorlw 0x80
        xorlw 0xAA
        call sub
        clrwdt
        sleep
        goto far
sub     retlw 0x41
        retlw 0
        org 0x1F0
far     goto start
        end
)");
    const inhx8m::WordImage original = assemble(folder, folder.file("prog.asm").string(), "prog.hex", "p16c54");
    // The configuration word at 0FFFh spells XORLW 0xF9 and so comes back whole.
    ASSERT_EQ(original.count(0x0FFF), 1u);
    EXPECT_EQ(reassembled(folder, device, "16C54", folder.file("prog.hex"), "prog.dis", "p16c54"), original)
        << folder.read("prog.dis");
}

namespace {

// The common form of both notations: a lower-case mnemonic and its operands as numbers.
struct Decoded {
    std::string mnemonic;
    std::vector<int> operands;
};

// "bcf     0x03, 0x5" -> bcf {3, 5}
Decoded parseGpdasm(const std::string& text)
{
    Decoded d;
    std::istringstream in(text);
    in >> d.mnemonic;
    std::string rest;
    std::getline(in, rest);
    // Static, because the function runs for thousands of words and building the pattern is slow.
    static const std::regex number("0x([0-9a-fA-F]+)");
    for (std::sregex_iterator it(rest.begin(), rest.end(), number), end; it != end; ++it) {
        d.operands.push_back(std::stoi((*it)[1].str(), nullptr, 16));
    }
    return d;
}

// "BCF 0x03,5", "GOTO ad0005", "INCF 0x0C,f", "TRIS 05h", "TRIS PORTB" -> the same numbers as gpdasm prints;
// a word kept as data for its don't-care bits ("dw 0x0100  ; CLRW") by the instruction in its comment.
Decoded parseOurs(std::string text)
{
    // The order matters: first the instruction is taken out of a dw line's comment, then whatever
    // follows a semicolon is cut. The other way round the comment would be lost, and \"dw 0x0100
    // ; CLRW\" would be read as dw.
    if (text.rfind("dw ", 0) == 0 && text.find(';') != std::string::npos) {
        text = text.substr(text.find(';') + 1);
    }
    text = text.substr(0, text.find(';'));
    Decoded d;
    std::istringstream in(text);
    in >> d.mnemonic;
    std::transform(d.mnemonic.begin(), d.mnemonic.end(), d.mnemonic.begin(), ::tolower);
    std::string operands;
    in >> operands;
    // The operand text has no blanks inside, so one read takes it whole. An instruction without
    // operands gives an empty text and the loop does not run, which is why back() below always has
    // a character.
    std::istringstream fields(operands);
    std::string field;
    while (std::getline(fields, field, ',')) {
        if (field == "w" || field == "f") {
            // f is 1 and w is 0, as in the destination bit of the instruction word.
            d.operands.push_back(field == "f" ? 1 : 0);
        } else if (field.rfind("0x", 0) == 0) {
            d.operands.push_back(std::stoi(field.substr(2), nullptr, 16));
        } else if (field.rfind("ad", 0) == 0) {
            d.operands.push_back(std::stoi(field.substr(2), nullptr, 16));
        } else if (field.rfind("PORT", 0) == 0) {
            // The ports follow each other from file address 5: PORTA is 5, PORTB 6, PORTC 7.
            d.operands.push_back(5 + field[4] - 'A');
        } else if (field.back() == 'h') {
            d.operands.push_back(std::stoi(field.substr(0, field.size() - 1), nullptr, 16));
        } else {
            // What remains are bit numbers. A register or bit name would make stoi throw, so the
            // texts must come from a decoder without a device section.
            d.operands.push_back(std::stoi(field));
        }
    }
    return d;
}

// Every word from..to in files of `perFile` words, disassembled by gpdasm; word -> its text.
std::map<int, std::string> gpdasmSweep(const char* processor, int from, int to, int perFile)
{
    std::map<int, std::string> decoded;
    TempFolder folder;
    for (int first = from; first < to; first += perFile) {
        // Each file starts again at address 0, so the range of words can be larger than the chip's
        // program memory. That works because the result is keyed by the word's value and not by
        // its address.
        inhx8m::WordImage words;
        for (int i = 0; i < perFile && first + i < to; ++i) {
            words[i] = static_cast<std::uint16_t>(first + i);
        }
        {
            // The inner block closes the file, so its contents are complete on disk before gpdasm
            // opens it.
            std::ofstream out(folder.file("sweep.hex"));
            inhx8m::write(out, inhx8m::makeRecords(inhx8m::fromWords(words)));
        }
        EXPECT_EQ(platform::testing::runTool({"gpdasm", "-p", processor, folder.file("sweep.hex").string()},
                                             folder.file("sweep.txt")),
                  0);
        std::ifstream in(folder.file("sweep.txt"));
        std::string line;
        // A listing line has an address with a colon, the word, and the instruction text; the last
        // two are captured. Lines of another shape, such as headings, are passed over.
        static const std::regex shape(R"(^\s*[0-9a-f]+:\s+([0-9a-f]+)\s+(.*)$)");
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_match(line, m, shape)) {
                decoded[std::stoi(m[1].str(), nullptr, 16)] = m[2].str();
            }
        }
    }
    return decoded;
}

// Decodes each word of the gpdasm listing again with our decoder and compares the two in their
// common form. Words in differ are decoded but not compared.
void compareWithGpdasm(bool twelveBit, const std::map<int, std::string>& theirs, const std::set<int>& differ)
{
    int compared = 0;
    for (const auto& [word, text] : theirs) {
        const Decoded gp = parseGpdasm(text);
        SCOPED_TRACE(::testing::Message() << std::hex << "word " << word << ": gpdasm " << text);
        // With an empty section register operands stay numbers, which is what gpdasm prints. The
        // pass argument 1 below keeps jump targets out of the label table.
        Decoder decoder(Section{}, 1);
        // labelOf serves as a formatter here: 2805h gives \"ad2805\", and without its first two
        // characters the four digits the decoder expects.
        const std::string hex = labelOf(word).substr(2);
        const std::string ours =
            twelveBit ? decoder.Decode5xInstruction(hex, 1) : decoder.ExtractInstructionData(hex, 1);
        if (differ.count(word)) {
            continue;
        }
        if (gp.mnemonic == "dw" || gp.mnemonic == "db") {
            // Data to gpdasm (no instruction, or one with don't-care bits set): data to the 14-bit decoder too,
            // but for jumps past the PIC16F84's memory, which gpdasm leaves as data and gpasm still assembles.
            const bool jump = (word & 0x3000) == 0x2000;
            if (!twelveBit && !jump) {
                EXPECT_EQ(ours.rfind("dw 0x" + hex, 0), 0u) << ours;
            }
            continue;
        }
        // A failed ASSERT leaves this function, so the words after it are not compared.
        ASSERT_FALSE(ours.empty());
        Decoded mine = parseOurs(ours);
        // gpdasm prints TRIS with the whole low byte (0x65) on 14-bit cores; the port is its low three bits.
        if (gp.mnemonic == "tris") {
            ASSERT_EQ(gp.operands.size(), 1u);
            EXPECT_EQ(mine.mnemonic, "tris");
            // Word 0065 gives 65h from gpdasm and 5 from us; 65h & 7 is 5.
            EXPECT_EQ(mine.operands, std::vector<int>{gp.operands[0] & 7});
            continue;
        }
        // Our 12-bit byte instructions leave out the destination when it is the file register.
        if (twelveBit && gp.operands.size() == 2 && mine.operands.size() == 1) {
            // \"SUBWF 0x06\" becomes {6, 1}, the same as gpdasm's two operands.
            mine.operands.push_back(1);
        }
        EXPECT_EQ(mine.mnemonic, gp.mnemonic) << ours;
        EXPECT_EQ(mine.operands, gp.operands) << ours;
        ++compared;
    }
    // Guards against a comparison of nothing: if the listing no longer had the expected shape, the
    // map would be empty and the loop would find no difference. The 12-bit sweep has 4096 words
    // and the 14-bit one 16384; data words and TRIS are not counted.
    EXPECT_GT(compared, twelveBit ? 3500 : 13000);
}

} // namespace

TEST(GpdasmSweep, OurDecodingAgreesWhereverGpdasmDecodes)
{
    if (!platform::testing::findOnPath("gpdasm")) {
        GTEST_SKIP() << "gpdasm is not installed";
    }
    // Deliberate differences: 0061 is HALT to gpdasm, no instruction of the PIC16F84 to us; 3FFF (14-bit) and 0FFF
    // (12-bit) are erased words that get no line.
    compareWithGpdasm(false, gpdasmSweep("p16f84", 0, 0x4000, 1024), {0x0061, 0x3FFF});
    // 512 words for each file is the program memory of the PIC16C54, as 1024 is that of the
    // PIC16F84 above.
    compareWithGpdasm(true, gpdasmSweep("p16c54", 0, 0x1000, 512), {0x0FFF});
}

// Every 14-bit word, in files of 1024 words at address 0, comes back from its disassembly word for word.
TEST(GpasmRoundTrip, EveryWordAssemblesBackToItself)
{
    if (!platform::testing::findOnPath("gpasm")) {
        GTEST_SKIP() << "gpasm is not installed";
    }
    const Device device = shippedDevice("16F84");
    TempFolder folder;
    for (int first = 0; first < 0x4000; first += 1024) {
        SCOPED_TRACE(::testing::Message() << std::hex << "words from " << first);
        inhx8m::WordImage words;
        for (int i = 0; i < 1024; ++i) {
            words[i] = static_cast<std::uint16_t>(first + i);
        }
        {
            // Closed at the end of the block, before disassembleFile reads it.
            std::ofstream out(folder.file("all.hex"));
            inhx8m::write(out, inhx8m::makeRecords(inhx8m::fromWords(words)));
        }
        const RunResult run = disassembleFile(device, "16F84", folder.file("all.hex"), folder.file("all.dis"));
        ASSERT_FALSE(run.ioError) << *run.ioError;
        ASSERT_EQ(run.pass.code, kOk) << statusText(run.pass.code, run.pass.lineIndex) << " " << run.pass.lineData;
        const inhx8m::WordImage again = assemble(folder, folder.file("all.dis").string(), "again.hex");
        // Only the last file, from 3C00 on, holds the erased word 3FFF and so expects 1023 words;
        // the others expect all 1024.
        const inhx8m::WordImage expected = withoutErasedWords(words);
        // The loop below visits only expected addresses, so the sizes must agree first for a
        // surplus word to be noticed.
        ASSERT_EQ(again.size(), expected.size());
        for (const auto& [address, word] : expected) {
            ASSERT_EQ(again.at(address), word) << std::hex << "at " << address;
        }
    }
}
