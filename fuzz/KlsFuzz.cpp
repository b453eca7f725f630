// KivoLingo's source file reader: any bytes, rich text or plain; what it reads is written and must read back the
// same.
#include "FuzzSupport.h"
#include "basic/core/KlsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const kivolingo::KlsText read = kivolingo::readKlsDocument(kivofuzz::textOf(data, size), "fuzz.kls");
    if (!read.ok) {
        FUZZ_REQUIRE(!read.error.empty());
        return 0;
    }
    const kivolingo::KlsText again = kivolingo::readKlsDocument(kivolingo::writeKlsDocument(read.text), "again.kls");
    FUZZ_REQUIRE(again.ok);
    FUZZ_REQUIRE(again.text == read.text);
    return 0;
}
