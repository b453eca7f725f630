/*
 * Turns hex records into assembler text by running one record loop twice over the input. The first
 * pass checks the records while the decoder gathers jump targets and the addresses that get a
 * line; the second uses that gathered state to print labels, ORG lines and closing equates. Both
 * passes must therefore share one Disassembler, with the decoder reset before the first and not
 * between them. For each word the decoder leaves flags that writeWord reads, and the loop clears
 * them before the next word.
 */
#include "Disassembler.h"

#include "FieldReaders.h"
#include "ResultCodes.h"
#include "platform/core/LineReader.h"
#include "platform/core/TextFileWriter.h"

#include <cerrno>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

namespace kivodisasm {
namespace {

const std::string kEmptyComment = std::string(12, ' ') + ";";
constexpr std::size_t kLineLimit = 255;
// Equals 11 fixed characters plus 32 for 16 data bytes, so a record with more data bytes is
// refused by its length.
constexpr std::size_t kLongestLine = 43;
// The data follows the colon (1), byte count (2), address (4) and record type (2).
constexpr std::size_t kDataStart = 9;

// substr throws when it starts past the end, so a field missing from a short line becomes an empty
// string, which the field readers then reject.
std::string field(const std::string& line, std::size_t at, std::size_t size)
{
    return at < line.size() ? line.substr(at, size) : std::string();
}

std::string fitTo(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// Above program memory lie the ID locations, the configuration word and the data EEPROM: written as the data
// they are, in the directives that put the same bytes back.
constexpr int kFirstDataWord = 0x2000;
constexpr int kConfigWord = 0x2007;
constexpr int kFirstEepromWord = 0x2100;
constexpr int kLastEepromWord = 0x21FF;

std::string dataDirective(int wordAddress, const std::string& word)
{
    if (wordAddress == kConfigWord) {
        return "__config 0x" + word;
    }
    // The de form writes only the low byte, so it is used just when the high byte is zero: "0041"
    // at 0x2100 becomes "de 0x41", while "3F41" there falls through to dw.
    if (wordAddress >= kFirstEepromWord && wordAddress <= kLastEepromWord && word.compare(0, 2, "00") == 0) {
        return "de 0x" + word.substr(2);
    }
    return "dw 0x" + word;
}

// A merged INHX8S pair carries "XX" in place of its checksums.
bool checksumHolds(const std::string& line)
{
    // Needs a line of at least two characters; the caller has already matched the length to the
    // byte count, which makes it 11 or more.
    const std::string checksum = line.substr(line.size() - 2);
    if (checksum == "XX") {
        return true;
    }
    int sum = 0;
    // The checksum byte is part of the sum, which must come to a multiple of 256. For
    // ":020000000128D5" the bytes add up to 2 + 1 + 40 + 213 = 256, so it holds.
    for (std::size_t at = 1; at + 1 < line.size(); at += 2) {
        const int byte = ExtractLineBytes(line.substr(at, 2));
        if (byte < 0) {
            return false;
        }
        sum += byte;
    }
    return sum % 256 == 0;
}

std::string joinLabels(const std::vector<int>& targets)
{
    std::string text;
    for (const int target : targets) {
        text += (text.empty() ? "" : ", ") + labelOf(target);
    }
    return text;
}

} // namespace

Disassembler::Disassembler(const Device& device, std::string deviceName)
    : m_device(device), m_deviceName(std::move(deviceName)), m_decoder(device.section, device.romPageCount)
{
}

std::vector<std::string> Disassembler::ProduceHeader() const
{
    std::vector<std::string> head = {";", "; ******* Ostrel Software *******", ";",
                                     "         LIST   P=PIC" + m_deviceName, ";"};
    bool pageTitled[4] = {false, false, false, false};
    for (const std::string& line : m_device.section) {
        if (line.find('[') != std::string::npos) {
            break;
        }
        int bank = -1;
        // The lowest number found wins, so a line holding both "#0" and "#2" counts as bank 0. The
        // title of a bank is written once, ahead of its first register line.
        for (int b = 0; b < 4 && bank < 0; ++b) {
            if (line.find("#" + std::to_string(b)) != std::string::npos) {
                bank = b;
            }
        }
        if (bank >= 0) {
            if (!pageTitled[bank]) {
                pageTitled[bank] = true;
                head.insert(head.end(), {";", "; RAM Page " + std::to_string(bank) + " Registers", ";"});
            }
            ExtractRamData(line, bank, head);
        } else if (line.find('%') != std::string::npos) {
            ExtractBitData(line, head);
        }
    }
    head.insert(head.end(), {";", ";"});
    return head;
}

// Reads the flags left by the word just decoded, so it has to run before the loop clears them. An
// erased word prints no line of its own, and a bank comment starts at column 25 after the padded
// text.
void Disassembler::writeWord(std::ostream& out, const std::string& text, int wordAddress)
{
    Decoder& d = m_decoder;
    if (!d.blankWord) {
        out << d.ScanGotoCalls(labelOf(wordAddress)) << (d.bankComment.empty() ? text : fitTo(text, 25) + d.bankComment)
            << '\n';
    }
    if (d.targetPending) {
        const std::vector<int> mirrors = d.mirrorTargets(d.lastTarget);
        if (!mirrors.empty()) {
            out << "; ??? Duplicate ROM - " << joinLabels(mirrors) << '\n';
        }
        out << kEmptyComment << '\n';
    }
    if (d.afterReturn) {
        out << kEmptyComment << '\n';
    }
}

// Walks the records until an end record, an error or the end of the input. Byte addresses are
// tracked in expected and halved to get word addresses. Any error returns at once with lineIndex
// and lineData still describing the line that caused it, and pass 1 may by then have written part
// of its text to out.
PassResult Disassembler::DissassembleData(int pass, std::istream& in, std::ostream* out,
                                          const std::function<void(int)>& progress)
{
    PassResult result;
    const bool building = pass == 1 && out != nullptr;
    if (building) {
        for (const std::string& line : ProduceHeader()) {
            *out << line << '\n';
        }
    }
    // No address field can yield -1, so the first data record always differs from it and gets an
    // ORG.
    long expected = -1;
    // An erased word (3FFF) makes no line, so the next word written needs an ORG to stay at its address.
    bool orgAfterGap = false;
    // substr(2) drops the "ad" of the label, so word address 4 prints as "ORG 0004h".
    auto writeOrg = [&](long wordAddress) {
        *out << kEmptyComment << '\n'
             << std::string(12, ' ') << "ORG " << labelOf(static_cast<int>(wordAddress)).substr(2) << "h\n"
             << kEmptyComment << '\n';
    };
    std::string line;
    auto fail = [&](int code) {
        result.code = code;
        return result;
    };
    // Words of no instruction are data in a program, but a file made only of them is no program at all.
    int instructionWords = 0;
    int firstDataLine = -1;
    std::string firstDataLineText;
    // Points the result back at the first undefined word's line, as the loop has moved on since. A
    // file holding only erased words or data-area words sets no firstDataLine and is not refused
    // here.
    auto noProgram = [&] {
        if (instructionWords > 0 || firstDataLine < 0) {
            return false;
        }
        result.lineIndex = firstDataLine;
        result.lineData = firstDataLineText;
        return true;
    };
    // Only the first kLineLimit characters of a line are looked at, as the longest record is far shorter.
    platform::LineReader lines(in, kLineLimit);
    for (;;) {
        const platform::LineReader::Result got = lines.next(line);
        if (got == platform::LineReader::Result::End || got == platform::LineReader::Result::Failed) {
            break;
        }
        ++result.lineIndex;
        result.lineData = line;
        if (line.size() > kLongestLine) {
            return fail(kLineLength);
        }
        if (line.empty() || line[0] != ':') {
            return fail(kNoColon);
        }
        const int count = ExtractLineBytes(field(line, 1, 2));
        if (count < 0) {
            return fail(kBadByteCount);
        }
        const int address = ExtractAddressBytes(field(line, 3, 4));
        if (address < 0) {
            return fail(kBadAddress);
        }
        const int type = ExtractLineBytes(field(line, 7, 2));
        if (type < 0) {
            return fail(kBadRecordType);
        }
        // Reading stops here: later lines are ignored, and the end record's own checksum is not
        // tested, as that test comes after the data words.
        if (type == 1) {
            if (noProgram()) {
                return fail(kNoInstruction);
            }
            if (building) {
                writeEnd(*out);
            }
            return result;
        }
        if (type != 0) {
            return fail(kUnknownRecordType);
        }
        // The 11 covers the colon, count, address, type and checksum. A count of 4 needs exactly
        // 19 characters.
        const std::size_t needed = 11 + 2 * static_cast<std::size_t>(count);
        if (line.size() < needed) {
            return fail(kTooShort);
        }
        if (line.size() > needed) {
            return fail(kTooLong);
        }
        // A record that does not continue where the last one ended gets its own ORG. That also
        // covers any erased words just before it, so the gap flag is dropped to avoid a second
        // ORG.
        if (address != expected) {
            if (building) {
                writeOrg(address / 2);
            }
            orgAfterGap = false;
            expected = address;
        }
        // One program word takes two bytes, which are four characters of the line.
        for (int remaining = count, at = kDataStart; remaining > 0; remaining -= 2, at += 4) {
            // An odd byte count leaves half a word: refused rather than pairing the last byte with the checksum.
            if (remaining == 1) {
                return fail(kBadCodeData);
            }
            const std::string word = ExtractCodeData(field(line, static_cast<std::size_t>(at), 4));
            if (word.empty()) {
                return fail(kBadCodeData);
            }
            // The record counts bytes and the listing counts words: byte address 0x400E is word
            // 0x2007.
            const int wordAddress = static_cast<int>(expected / 2);
            // These words bypass the decoder, so they raise wordCount but never count as
            // instructions, and no label is placed on them.
            if (!m_device.twelveBitCore && wordAddress >= kFirstDataWord) {
                ++result.wordCount;
                if (building) {
                    if (progress) {
                        progress(result.wordCount);
                    }
                    if (orgAfterGap) {
                        writeOrg(wordAddress);
                    }
                    *out << std::string(12, ' ') << dataDirective(wordAddress, word) << '\n';
                }
                orgAfterGap = false;
                expected += 2;
                continue;
            }
            Decoder& d = m_decoder;
            // Cleared before decoding so that a word without a bank comment does not print the one
            // of an earlier word.
            d.bankComment.clear();
            const std::string text =
                m_device.twelveBitCore ? d.Decode5xInstruction(word, pass) : d.ExtractInstructionData(word, pass);
            // An erased word may come back without text; for any other word an empty text means
            // that decoding failed.
            if (text.empty() && !d.blankWord) {
                return fail(kNoInstruction);
            }
            // Compares characters, not pointers, since text is a std::string.
            if (text == Decoder::kTableFull) {
                return fail(kLabelTableFull);
            }
            if (d.undefinedWord) {
                if (firstDataLine < 0) {
                    firstDataLine = result.lineIndex;
                    firstDataLineText = line;
                }
            } else if (!d.blankWord) {
                ++instructionWords;
            }
            // Done in pass 0 so the set is complete before writeEnd asks which targets lack a
            // line. Erased words are left out because they print nothing that could carry a label.
            if (pass == 0 && !d.blankWord) {
                d.notePlaced(static_cast<int>(expected / 2));
            }
            ++result.wordCount;
            if (building) {
                if (progress) {
                    progress(result.wordCount);
                }
                if (orgAfterGap && !d.blankWord) {
                    writeOrg(expected / 2);
                }
                writeWord(*out, text, static_cast<int>(expected / 2));
            }
            // Must be taken before blankWord is cleared on the next line, or the ORG after an
            // erased stretch would be lost.
            orgAfterGap = d.blankWord;
            d.blankWord = false;
            d.targetPending = false;
            d.afterReturn = false;
            d.undefinedWord = false;
            expected += 2;
        }
        // A wrong checksum is only noted for the caller; the words of the record have already been
        // decoded and the pass goes on.
        if (!checksumHolds(line)) {
            result.badChecksumLines.push_back(result.lineIndex);
        }
    }
    // Reached only without an end record. The test for a file without instructions comes first, so
    // its error takes precedence over the missing end record.
    if (noProgram()) {
        return fail(kNoInstruction);
    }
    return fail(result.lineIndex < 0 ? kEmptyFile : kNoEndRecord);
}

// A jump to an address that holds no word would name a label that no line defines.
void Disassembler::writeEnd(std::ostream& out)
{
    // Prints, for instance, "ad0900      EQU 0x0900" for a target at 0x0900 that has no line.
    const std::vector<int> undefined = m_decoder.targetsWithoutLine();
    if (!undefined.empty()) {
        out << kEmptyComment << '\n';
        for (const int target : undefined) {
            out << fitTo(labelOf(target), 12) << "EQU 0x" << labelOf(target).substr(2) << '\n';
        }
    }
    out << kEmptyComment << '\n' << std::string(12, ' ') << "end\n" << kEmptyComment << '\n';
}

// Opens the input afresh for each pass and stops after pass 0 if anything failed, so a faulty hex
// file leaves an existing output as it was.
RunResult disassembleFile(const Device& device, const std::string& deviceName, const std::filesystem::path& input,
                          const std::filesystem::path& output, const RunCallbacks& callbacks)
{
    RunResult run;
    Disassembler disassembler(device, deviceName);
    disassembler.decoder().reset();
    auto openInput = [&](std::ifstream& in) {
        in.open(input, std::ios::binary);
        if (!in) {
            run.ioError = platform::cannotOpenMessage(input.string(), errno);
        }
        return static_cast<bool>(in);
    };
    auto readFailed = [&](std::ifstream& in) {
        // Only bad() marks a read error, as reaching the end of a file normally sets the eof and
        // fail bits too.
        if (in.bad()) {
            run.ioError = platform::cannotReadMessage(input.string());
        }
        return in.bad();
    };

    std::ifstream checking;
    if (!openInput(checking)) {
        return run;
    }
    run.pass = disassembler.DissassembleData(0, checking, nullptr);
    if (readFailed(checking) || run.pass.code != kOk) {
        return run;
    }
    checking.close();
    if (callbacks.building) {
        callbacks.building(run.pass.wordCount);
    }

    std::ifstream building;
    if (!openInput(building)) {
        return run;
    }
    // With an error code passed in, an output that does not exist yet counts as a different file
    // instead of throwing.
    std::error_code unknown;
    if (std::filesystem::equivalent(input, output, unknown)) {
        // Creating the output would empty the input while it is being read.
        run.ioError = "Cannot create file \"" + output.string() + "\": it is the file being disassembled.";
        return run;
    }
    // The text is collected in memory, so the output is not touched until the input has been read
    // to the end without a read error.
    std::ostringstream out;
    run.pass = disassembler.DissassembleData(1, building, &out, callbacks.progress);
    if (readFailed(building)) {
        return run;
    }
    const platform::WriteOutcome written = platform::writeTextFile(output, out.str());
    if (!written.ok()) {
        run.ioError = written.error;
    }
    return run;
}

} // namespace kivodisasm
