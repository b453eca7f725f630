// INHX8M: whatever the reader takes, the writer writes, and the writing reads back to the same bytes.
#include "FuzzSupport.h"
#include "lib/inhx8m/Inhx8m.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(kivofuzz::textOf(data, size));
    const inhx8m::ReadResult read = inhx8m::read(in);
    if (!read.ok()) {
        return 0;
    }
    const inhx8m::ByteImage bytes = inhx8m::toBytes(read.records);
    std::ostringstream out;
    FUZZ_REQUIRE(inhx8m::write(out, inhx8m::makeRecords(bytes)));
    std::istringstream again(out.str());
    const inhx8m::ReadResult reread = inhx8m::read(again);
    FUZZ_REQUIRE(reread.ok());
    FUZZ_REQUIRE(inhx8m::toBytes(reread.records) == bytes);
    FUZZ_REQUIRE(inhx8m::fromWords(inhx8m::toWords(bytes)).size() >= bytes.size());
    return 0;
}
