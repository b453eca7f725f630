// The number and text helpers of the simulator (shared by the suite), the assembler and the disassembler, on
// any text. Texts outside a helper's contract may be refused with an exception its callers check for; what is
// looked for here is memory and undefined-behaviour faults.
#include "FuzzSupport.h"
#include "asm/core/NumberText.h"
#include "disasm/core/FieldReaders.h"
#include "lib/numbers/NumberText.h"

#include <exception>

namespace {

template <typename F> void mayRefuse(F&& convert)
{
    try {
        convert();
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = kivofuzz::textOf(data, size);
    const char first = text.empty() ? '\0' : text[0];
    const int value = size >= 2 ? (data[0] << 8 | data[1]) - 0x8000 : 0;

    kivosim::HexToAscii(value);
    kivosim::ASCIIToDec(first);
    kivosim::HxToDc(first);
    kivosim::FormatFour(text);
    mayRefuse([&] { kivosim::HexToDec(text); });
    mayRefuse([&] { kivosim::DecToHex(text); });
    mayRefuse([&] { kivosim::DecToBinary(text); });
    kivosim::BinaryToDec(text);
    kivosim::PreScaleBinary(value);

    kivoasm::FormatFour(value & 0xFFFF);
    kivoasm::BinaryAddress(value & 0xFFFF);
    mayRefuse([&] { kivoasm::HexToDec(text.substr(0, 4)); });
    mayRefuse([&] { kivoasm::DecToHex(text, value & 3); });
    kivoasm::AsciiToBinary(first, "0000");
    mayRefuse([&] { kivoasm::HexToBinary(text.substr(0, 4), (value & 1) ? 8 : 11); });
    kivoasm::ConvertBit(first, value & 0xFF);
    mayRefuse([&] { kivoasm::BinaryToHex(text.substr(0, 8)); });

    kivodisasm::TestHex(first);
    kivodisasm::ASCIIToDec(first);
    kivodisasm::HexToDec(text.substr(0, 4));
    kivodisasm::ExtractLineBytes(text.substr(0, 2));
    kivodisasm::ExtractAddressBytes(text.substr(0, 4));
    kivodisasm::ExtractCodeData(text.substr(0, 4));
    kivodisasm::HexToBinary(first);
    kivodisasm::ExtractFileName(text);
    kivodisasm::labelOf(value & 0xFFFF);
    kivodisasm::hexText(value & 0xFFFF);
    return 0;
}
