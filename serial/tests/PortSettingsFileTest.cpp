/*
 * Checks how the port number and baud rate are read from com.dat, and what happens when the file
 * is faulty, missing or cannot be written. Each test that reads a file works in its own temporary
 * folder, with a FakeDesktop created before the read so that messages can be inspected. The last
 * test carries the settings on into a TSerial, where the rate meets the component's own check.
 */
#include "serial/core/PortSettingsFile.h"
#include "SerialTestSupport.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"
#include "serial/core/RecordingLineDriver.h"
#include "serial/core/TSerial.h"

#include <gtest/gtest.h>
#include <sstream>

namespace serial {
namespace {

const std::string kError = kPortSettingsErrorMessage;

TEST(PortSettingsFile, ReadsPortAndRateOrFallsBackWithTheMessage)
{
    struct Case {
        const char* contents;
        int port;
        int rate;
        bool message;
    };
    // A line that is missing or is no number discards both values: "2" alone gives port 1 and
    // 19200, not port 2. A port that is a number but out of range is replaced by itself, so "7"
    // with 9600 keeps the 9600 and raises no message.
    const Case cases[] = {
        {"7\r\n9600\r\n", 1, 9600, false}, // a port outside 1..4 is 1, silently
        {"2\r\n", 1, 19200, true},         // the rate line missing
        {"3\r\n1234\r\n", 3, 1234, false}, // the component refuses the rate, not the reader
        {"4\n115200\nextra\n", 4, 115200, false},
        {"0\r\n300\r\n", 1, 300, false},
        {"COM2\r\n19200\r\n", 1, 19200, true}, // not a decimal integer
        {"2\r\n19200baud\r\n", 1, 19200, true},
        {"\r\n9600\r\n", 1, 19200, true},
        {"", 1, 19200, true},
        {"99999999999\r\n9600\r\n", 1, 19200, true},
        {"3\r9600\r", 3, 9600, false}, // lines ended by CR alone
        {" 2 \r\n 1200\r\n", 2, 1200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.contents << '"');
        // A new folder and desktop for each case keep the message count below from including
        // earlier cases.
        platform::testing::TempFolder folder;
        platform::testing::FakeDesktop desktop;
        folder.write("com.dat", c.contents);
        const PortSettings settings = ReadPortSettings(kError, folder.path());
        EXPECT_EQ(settings.port, c.port);
        EXPECT_EQ(settings.baudrate, c.rate);
        if (c.message) {
            // ASSERT is needed here because the next lines index the first message.
            ASSERT_EQ(desktop.messages().size(), 1u);
            // The text is spelled out instead of compared with kError, so a change to the constant
            // is noticed.
            EXPECT_EQ(desktop.messages()[0].text, "File com.dat has errors, Using default - Com1, 19200 baud");
            EXPECT_EQ(desktop.messages()[0].type, platform::MessageType::Error);
            EXPECT_EQ(desktop.messages()[0].buttons, platform::MessageButtons::Ok);
        } else {
            EXPECT_TRUE(desktop.messages().empty());
        }
        EXPECT_EQ(folder.read("com.dat"), c.contents) << "the file is never rewritten";
    }
}

TEST(PortSettingsFile, AHugeLineIsAnError)
{
    // 1 << 20 makes a line of 1,048,576 digits, far beyond what an int can hold; the parser must
    // return no settings.
    std::istringstream in(std::string(1 << 20, '1') + "\r\n9600\r\n");
    EXPECT_FALSE(parsePortSettings(in));
}

// A missing file is not treated as an error: the defaults are written with CR LF line ends and no
// message appears.
TEST(PortSettingsFile, AMissingFileIsWrittenWithTheDefaults)
{
    platform::testing::TempFolder folder;
    platform::testing::FakeDesktop desktop;
    const PortSettings settings = ReadPortSettings(kError, folder.path());
    EXPECT_EQ(settings.port, 1);
    EXPECT_EQ(settings.baudrate, 19200);
    EXPECT_EQ(folder.read("com.dat"), "1\r\n19200\r\n");
    EXPECT_TRUE(desktop.messages().empty());
}

TEST(PortSettingsFile, AMissingFileThatCannotBeWrittenSaysSoAndGivesTheDefaults)
{
    platform::testing::TempFolder folder;
    platform::testing::FakeDesktop desktop;
    // The parent folder does not exist, so com.dat can be neither read nor created there.
    const auto gone = folder.path() / "no-such-folder";
    const PortSettings settings = ReadPortSettings(kError, gone);
    EXPECT_EQ(settings.port, 1);
    EXPECT_EQ(settings.baudrate, 19200);
    ASSERT_EQ(desktop.messages().size(), 1u);
    // This failure has its own text, naming the full path, and does not use the message the caller
    // passed.
    EXPECT_EQ(desktop.messages()[0].text, "Cannot write " + (gone / "com.dat").string());
    EXPECT_EQ(desktop.messages()[0].type, platform::MessageType::Error);
}

TEST(PortSettingsFile, TheMessageIsTheCallersOwn)
{
    platform::testing::TempFolder folder;
    platform::testing::FakeDesktop desktop;
    // "x" is not a number, which is enough to bring up the caller's message.
    folder.write("com.dat", "x\r\n");
    ReadPortSettings("Another text", folder.path());
    EXPECT_EQ(desktop.lastMessage(), "Another text");
}

TEST(PortSettingsFile, TheCurrentFolderIsTheDefault)
{
    platform::testing::TempFolder folder;
    platform::testing::ProgramFolderOverride current(folder.path());
    platform::testing::FakeDesktop desktop;
    // The current folder belongs to the whole process, so it is saved here and put back before the
    // checks; later tests would otherwise inherit the temporary one.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    folder.write("com.dat", "2\r\n4800\r\n");
    const PortSettings settings = ReadPortSettings();
    std::filesystem::current_path(previous);
    EXPECT_EQ(settings.port, 2);
    EXPECT_EQ(settings.baudrate, 4800);
}

// What an owner at 19200 baud does with "3" and "1234": port 3, the component refuses the rate and opens at 19200.
TEST(PortSettingsFile, ARateTheComponentRefusesLeavesTheOwnersRate)
{
    platform::testing::TempFolder folder;
    platform::testing::FakeDesktop desktop;
    serial::testing::TestPty pty;
    serial::testing::PortEnvironment env(3, pty.path());
    folder.write("com.dat", "3\r\n1234\r\n");
    EventQueue queue;
    TSerial port(queue, std::make_shared<RecordingLineDriver>());
    port.SetBaudrate(19200);
    const PortSettings settings = ReadPortSettings(kError, folder.path());
    // The port is still closed, so the setters only store their values and no device is opened
    // until SetPortOpen().
    port.SetPort(settings.port);
    // 1234 is not among the allowed rates, so SetBaudrate() shows its message and returns before
    // storing anything.
    port.SetBaudrate(settings.baudrate);
    port.SetPortOpen(true);
    // Because errors are shown as dialogs by default, finding this message last also shows that
    // opening the port reported none after it.
    EXPECT_EQ(desktop.lastMessage(), "Baudrate is not valid");
    EXPECT_EQ(port.Port(), 3);
    EXPECT_EQ(port.Baudrate(), 19200);
    EXPECT_TRUE(port.PortOpen());
    EXPECT_EQ(port.devicePath(), pty.path());
}

} // namespace
} // namespace serial
