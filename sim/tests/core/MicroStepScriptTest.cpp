#include "sim/core/MicroStepScript.h"
#include "lib/pic/Registers.h"

#include <gtest/gtest.h>

using namespace kivosim;

namespace {

struct Case {
    const char* what;
    ScriptRequest request;
    int firstPath;
    std::vector<int> steps;
};

} // namespace

TEST(MicroStepScript, InstructionsPlayTheirSteps)
{
    const Case cases[] = {
        {"ADDWF PCL,F", {13, Row::PCL, false, true}, 33, {57, 20, 62, 36, 59, 72, 5, 39, 64, 61, 66, 56}},
        {"MOVWF 20h", {5, 0x21, false, true}, 33, {57, 36, 59, 72, 9, 53, 56}},
        {"MOVWF 20h, destination field clear", {5, 0x21, false, false}, 33, {57, 36, 59, 72, 9, 53, 56}},
        {"ADDWF 20h,W", {13, 0x21, false, false}, 33, {57, 26, 62, 36, 59, 35, 54, 56}},
        {"INCF STATUS,F", {16, Row::STATUS, false, true}, 33, {57, 30, 59, 72, 14, 40, 66, 56}},
        {"DECF TMR0,F", {9, Row::TMR0, false, true}, 33, {57, 19, 59, 72, 4, 38, 66, 56}},
        {"MOVWF EECON1", {5, Row::EECON1, false, true}, 33, {57, 36, 59, 72, 71, 51, 66, 56}},
        {"BSF EECON1,WR", {23, Row::EECON1, false, true}, 33, {57, 70, 59, 72, 71, 51, 66, 56}},
        {"BCF with d clear still writes", {22, Row::PORTB, false, false}, 33, {57, 28, 59, 72, 13, 43, 66, 56}},
        {"CLRF INDF with FSR = 0", {7, Row::INDF, true, true}, 31, {57, 26, 59, 72, 31, 69, 66, 56}},
        {"MOVF INDF,W through FSR", {14, 0x31, true, false}, 31, {57, 26, 59, 35, 54, 56}},
        {"MOVWF EECON2 is a plain register", {5, Row::EECON2, false, true}, 33, {57, 36, 59, 72, 9, 53, 56}},
        {"XORWF TRISB,F", {12, Row::TRISB, false, true}, 33, {57, 29, 62, 36, 59, 72, 15, 50, 66, 56}},
        {"BTFSC 20h", {24, 0x21, false, false}, 33, {57, 26, 59, 56}},
        {"BTFSC through FSR", {24, 0x21, true, false}, 31, {69, 26, 59, 56}},
        {"BTFSS PORTA", {25, Row::PORTA, false, false}, 33, {57, 23, 59, 56}},
        {"MOVLW", {28}, 32, {55, 35, 54, 56}},
        {"ADDLW", {34}, 32, {55, 36, 73, 35, 54, 56}},
        {"CLRW", {6}, 32, {59, 35, 54, 56}},
        {"NOP", {0}, -1, {56}},
        {"RETURN", {1}, 1, {61, 56}},
        {"RETFIE", {2}, 1, {61, 56}},
        {"SLEEP", {3}, -1, {67, 68, 56}},
        {"CLRWDT", {4}, -1, {67, 56}},
        {"CALL", {26}, 0, {63, 2, 61, 56}},
        {"GOTO", {27}, 2, {61, 56}},
        {"RETLW", {29}, 32, {55, 35, 54, 1, 61, 56}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        const MicroStepScript script = buildScript(t.request);
        EXPECT_EQ(script.firstPath, t.firstPath);
        EXPECT_EQ(script.steps(), t.steps);
    }
}

TEST(MicroStepScript, EveryScriptEndsAndFitsItsTwentyPlaces)
{
    const int rows[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 40, 129, 130, 131, 134, 135, 137, 138, 200};
    for (int kind = 0; kind < kindcode::kTris; ++kind) {
        for (int operandRow : rows) {
            for (bool toFile : {false, true}) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << " row " << operandRow << " F " << toFile);
                const MicroStepScript script = buildScript({kind, operandRow, operandRow == 1, toFile});
                ASSERT_GE(script.count, 1);
                EXPECT_LE(script.count, 20);
                EXPECT_EQ(script.steps().back(), stepcode::kEnd);
                int ends = 0;
                for (int code : script.steps()) {
                    ends += code == stepcode::kEnd;
                    EXPECT_FALSE(code == 0 || code == 32 || code == 33 || code == 34 || code == 37 || code == 52 ||
                                 code == 58 || code == 60 || code == 65);
                }
                EXPECT_EQ(ends, 1);
            }
        }
    }
}

TEST(MicroStepScript, ReadAndWriteTablesCoverBothBanks)
{
    EXPECT_EQ(readStepOf(Row::PCL), readStepOf(Row::PCL1));
    EXPECT_EQ(readStepOf(Row::STATUS), readStepOf(Row::STATUS1));
    EXPECT_EQ(readStepOf(Row::INTCON), readStepOf(140));
    EXPECT_EQ(readStepOf(Row::PCLATH), readStepOf(139));
    EXPECT_EQ(readStepOf(Row::FSR), readStepOf(133));
    EXPECT_EQ(readStepOf(Row::EECON2), stepcode::kReadRamData);
    EXPECT_EQ(readStepOf(8), stepcode::kReadRamData);
    EXPECT_EQ(writeStepsOf(Row::PCL1), (std::vector<int>{5, 39, 64, 61}));
    EXPECT_TRUE(writeStepsOf(Row::EECON2).empty());
    EXPECT_TRUE(writeStepsOf(0x30).empty());
}

TEST(MicroStepScript, CrashStepsReplaceTheScript)
{
    EXPECT_EQ(crashScript().steps(), (std::vector<int>{74, 75, 76}));
}

TEST(MicroStepScript, HandlersShowTheirOperation)
{
    EXPECT_STREQ(kindScript(13).aluIns, "f+w");
    EXPECT_STREQ(kindScript(13).funcPan, "ADD");
    EXPECT_STREQ(kindScript(33).aluIns, "x-w");
    EXPECT_STREQ(kindScript(3).handler, "SLEEPY");
    EXPECT_STREQ(kindScript(3).aluIns, "");
    EXPECT_EQ(kindScript(1).aluIns, nullptr);
    EXPECT_EQ(kindScript(4).delayAfterFirst, 20);
    EXPECT_TRUE(kindScript(9).setsZero);
    EXPECT_FALSE(kindScript(17).setsZero); // DECFSZ and INCFSZ leave Z alone
    EXPECT_FALSE(kindScript(21).setsZero);
    EXPECT_FALSE(kindScript(18).setsZero);
}
