#pragma once

#include "Decoder.h"
#include "DeviceFile.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The two passes over a hex file: pass 0 checks every record and collects the jump targets, pass 1 writes the
// assembler text.
namespace kivodisasm {

struct PassResult {
    int code = 0;       // ResultCode
    int lineIndex = -1; // index of the line read last, counting from 0
    std::string lineData;
    int wordCount = 0;
    std::vector<int> badChecksumLines; // indexes of data records whose checksum is wrong (not for merged pairs)
};

class Disassembler {
public:
    Disassembler(const Device& device, std::string deviceName);

    // The header lines of the output (HeadMemo).
    std::vector<std::string> ProduceHeader() const;
    // One pass over in; pass 1 writes to out and reports each decoded word's count to progress.
    PassResult DissassembleData(int pass, std::istream& in, std::ostream* out,
                                const std::function<void(int)>& progress = {});

    Decoder& decoder() { return m_decoder; }

private:
    void writeWord(std::ostream& out, const std::string& text, int wordAddress);
    void writeEnd(std::ostream& out);

    Device m_device;
    std::string m_deviceName;
    Decoder m_decoder;
};

struct RunCallbacks {
    std::function<void(int wordCount)> building; // pass 0 succeeded; pass 1 starts
    std::function<void(int wordCount)> progress;
};

struct RunResult {
    PassResult pass;                    // the last pass's result
    std::optional<std::string> ioError; // a file that could not be opened, read or written
};

// The Start command's work: pass 0 over input, and on success pass 1 writing output (replaced if it exists).
RunResult disassembleFile(const Device& device, const std::string& deviceName, const std::filesystem::path& input,
                          const std::filesystem::path& output, const RunCallbacks& callbacks = {});

} // namespace kivodisasm
