// Programs assembled by gpasm that talk to the breadboard's parts: the terminal receives what the program sends,
// the serial EEPROM gives back what the program wrote.
#include "bench/core/BenchEngine.h"
#include "bench/tests/core/BenchPrograms.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"
#include "sim/tests/core/ExternalTools.h"

#include <gtest/gtest.h>

namespace kivobench::testing {
namespace {

std::vector<std::uint16_t> assembled(const std::string& source)
{
    platform::testing::TempFolder folder;
    folder.write("part.asm", source);
    const int status = simtest::runTool({"gpasm", "-a", "inhx8m", "-p", "p16f84", "-o",
                                         folder.file("part.hex").string(), folder.file("part.asm").string()},
                                        folder.file("gpasm.txt"));
    if (status != 0) {
        ADD_FAILURE() << simtest::readFile(folder.file("gpasm.txt"));
        return {};
    }
    std::vector<std::uint16_t> words;
    for (const auto& [address, word] : simtest::readHex(simtest::readFile(folder.file("part.hex"))).words) {
        words.resize(static_cast<std::size_t>(address) + 1);
        words[static_cast<std::size_t>(address)] = static_cast<std::uint16_t>(word);
    }
    return words;
}

BenchEngine::Step run(BenchEngine& engine, int instructions)
{
    for (int i = 0; i < instructions; ++i) {
        if (const BenchEngine::Step step = engine.step(true); step != BenchEngine::Step::Ran) {
            return step;
        }
    }
    return BenchEngine::Step::Ran;
}

// An engine with a processor on the board; a part wired to it, then a program assembled by gpasm started.
class PartProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!simtest::findOnPath("gpasm")) {
            GTEST_SKIP() << "gpasm is not installed";
        }
    }
    Circuit& circuit() { return engine.board().circuit; }
    // Loads the assembled program and sets the board up for a run, as Start does.
    void start(const std::string& source)
    {
        ASSERT_TRUE(loadWords(engine, assembled(source)));
        engine.powerOn(true, false);
        ASSERT_TRUE(engine.netlist().SetUpSchematicData()) << desktop.lastMessage();
    }

    platform::testing::FakeDesktop desktop;
    BenchEngine engine;
    const int pic = engine.board().circuit.addPart(PartKind::Processor, 0, 0);
};

// Sends "OK" on RB0 at 1200 baud, 8 bits, no parity: a bit is 833 cycles at 4 MHz.
constexpr const char* kSendOk = R"(
    processor 16f84
STATUS  equ 3
PORTB   equ 6
    org 0
    bsf PORTB,0         ; the line idles high once RB0 drives it
    bsf STATUS,5
    bcf PORTB,0         ; TRISB: RB0 an output
    bcf STATUS,5
    call delay
    movlw 'O'
    call send
    movlw 'K'
    call send
done:
    goto done
send:
    movwf 20h
    bcf PORTB,0         ; start bit
    call delay
    movlw 8
    movwf 21h
bitloop:
    rrf 20h,f
    btfsc STATUS,0
    goto one
    bcf PORTB,0
    goto next
one:
    bsf PORTB,0
    nop
next:
    call delay
    decfsz 21h,f
    goto bitloop
    goto $+1
    bsf PORTB,0         ; stop bit
    call delay
    goto $+1
    return
delay:
    movlw D'203'
    movwf 22h
dl:
    nop
    decfsz 22h,f
    goto dl
    return
    end
)";

TEST_F(PartProgram, AProgramSendingOkShowsItInTheTerminal)
{
    circuit().addWire(pic, 6, circuit().addPart(PartKind::AsyncLink, 300, 0), 1); // RB0 to the terminal's receive input
    start(kSendOk);
    ASSERT_EQ(run(engine, 30000), BenchEngine::Step::Ran) << desktop.lastMessage();
    EXPECT_EQ(engine.board().models.async.received(), "OK");
    EXPECT_FALSE(engine.board().models.async.lamps().frameError);
}

TEST_F(PartProgram, ABasicProgramsSeroutShowsOkInTheTerminal)
{
    const std::filesystem::path lingoc = simtest::programsBinDir() / "lingoc";
    if (!std::filesystem::exists(lingoc)) {
        GTEST_SKIP() << "lingoc is needed";
    }
    platform::testing::TempFolder folder;
    folder.write("ok.kls", "setupserial portb 0, portb 1, T1200\nserout (\"OK\")\nend\n");
    ASSERT_EQ(simtest::runTool({lingoc.string(), folder.file("ok.kls").string()}, folder.file("lingoc.txt")), 0)
        << simtest::readFile(folder.file("lingoc.txt"));
    circuit().addWire(pic, 6, circuit().addPart(PartKind::AsyncLink, 300, 0), 1); // RB0, the program's serial output
    start(simtest::readFile(folder.file("ok.asm")));
    ASSERT_EQ(run(engine, 40000), BenchEngine::Step::Ran) << desktop.lastMessage();
    EXPECT_EQ(engine.board().models.async.received(), "OK");
    EXPECT_FALSE(engine.board().models.async.lamps().frameError);
}

// EWEN, WRITE 5Ah into cell 3, wait for ready on DO, then READ cell 3 into 30h. CS on RB0, CLK on RB1, DI on RB2,
// DO on RB3.
constexpr const char* kEepromRoundTrip = R"(
    processor 16f84
STATUS  equ 3
PORTB   equ 6
    org 0
    clrf PORTB
    bsf STATUS,5
    movlw b'11111000'
    movwf PORTB         ; TRISB: RB0 to RB2 outputs
    bcf STATUS,5
    bsf PORTB,0
    movlw b'10011000'   ; start, EWEN 00 11
    call send8
    movlw 0
    call send2
    bcf PORTB,0
    bsf PORTB,0
    movlw b'10100000'   ; start, WRITE 01, address 00000
    call send8
    movlw b'11000000'   ; address ...11: cell 3
    call send2
    movlw 5Ah
    call send8
    bcf PORTB,0         ; the write cycle starts
    bsf PORTB,0         ; status read
busy:
    btfss PORTB,3
    goto busy
    bcf PORTB,0
    bsf PORTB,0
    movlw b'11000000'   ; start, READ 10, address 00000
    call send8
    movlw b'11000000'
    call send2
    movlw 8
    movwf 21h
read:
    bsf PORTB,1
    bcf STATUS,0
    btfsc PORTB,3
    bsf STATUS,0
    rlf 30h,f
    bcf PORTB,1
    decfsz 21h,f
    goto read
    bcf PORTB,0
done:
    goto done
send8:
    movwf 20h
    movlw 8
    goto sendn
send2:
    movwf 20h
    movlw 2
sendn:
    movwf 21h
bits:
    rlf 20h,f
    bcf PORTB,2
    btfsc STATUS,0
    bsf PORTB,2
    bsf PORTB,1
    bcf PORTB,1
    decfsz 21h,f
    goto bits
    return
    end
)";

TEST_F(PartProgram, AProgramGetsBackWhatItWroteToTheSerialEeprom)
{
    const int eeprom = circuit().addPart(PartKind::SerialEeprom, 300, 0);
    for (int pin = 1; pin <= 4; ++pin) {
        circuit().addWire(pic, 5 + pin, eeprom, pin); // RB0 to RB3
    }
    start(kEepromRoundTrip);
    ASSERT_EQ(run(engine, 20000), BenchEngine::Step::Ran) << desktop.lastMessage();
    EXPECT_EQ(engine.board().options.serialEepromCells[3], 0x5A);
    EXPECT_EQ(engine.chip().registers().value(kivosim::Row::ofAddress(0x30)), 0x5A);
    EXPECT_GT(engine.chip().cycles(), 4000u); // it waited for the write cycle
}

} // namespace
} // namespace kivobench::testing
