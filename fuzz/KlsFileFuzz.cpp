// KivoLingo's .kls source file: any bytes read as a document. What reads is written and read again; the writer
// normalises what an editor line cannot hold (control characters, broken UTF-8), so from then on the text must
// come back unchanged.
#include "FuzzSupport.h"
#include "basic/core/KlsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const kivolingo::KlsText read = kivolingo::readKlsDocument(kivofuzz::textOf(data, size), "fuzz.kls");
    if (!read.ok) {
        return 0;
    }
    const kivolingo::KlsText saved = kivolingo::readKlsDocument(kivolingo::writeKlsDocument(read.text), "saved.kls");
    FUZZ_REQUIRE(saved.ok);
    const kivolingo::KlsText again = kivolingo::readKlsDocument(kivolingo::writeKlsDocument(saved.text), "again.kls");
    FUZZ_REQUIRE(again.ok);
    FUZZ_REQUIRE(again.text == saved.text);
    return 0;
}
