/*
 * Exercises TSerial and its helpers against a pseudo-terminal: defaults, reopening, writes and
 * their time limits, received data, line changes, message framing and error reports. Most tests
 * share SerialFixture, whose recording driver logs each DTR and RTS change, so that a reopen can
 * be recognised from the log. Receive, line and transmit events reach their handlers only when the
 * test drains the queue, so those checks pump first; a failed open or write is counted before the
 * call returns.
 */
#include "serial/core/TSerial.h"
#include "SerialTestSupport.h"
#include "platform/testing/FakeDesktop.h"
#include "serial/core/MessageFramer.h"
#include "serial/core/PortDevice.h"
#include "serial/core/RecordingLineDriver.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace serial {
namespace {

using serial::testing::PortEnvironment;
using serial::testing::pumpFor;
using serial::testing::pumpUntil;
using serial::testing::TestPty;
using Changes = std::vector<std::string>;

const Changes kOpenLines{"DTR on", "RTS on"};
// A reopen is a full close followed by an open, so it leaves four entries where a first open
// leaves two.
const Changes kReopenLines{"DTR off", "RTS off", "DTR on", "RTS on"};

// A component on COM1, which a fresh pseudo-terminal stands in for; errors by event, counted.
class SerialFixture : public ::testing::Test {
protected:
    SerialFixture() : m_env(1, m_pty.path()), m_serial(m_queue, m_lines)
    {
        // The default is a dialog; by event, a failure can be counted without touching the fake
        // desktop's messages.
        m_serial.SetNotifyErrors(neEvent);
        m_serial.OnError = [this](TSerial&) { ++m_errors; };
    }

    // Clears the log after opening, so that later checks see only the line changes their own steps
    // cause.
    void openAndForgetLines()
    {
        m_serial.SetPortOpen(true);
        ASSERT_TRUE(m_serial.PortOpen());
        m_lines->clearChanges();
    }

    // The order of these members matters: the terminal must exist before m_env takes its path, and
    // the queue and driver before m_serial. Destruction runs the other way, so the component goes
    // while everything it uses is still there.
    TestPty m_pty;
    PortEnvironment m_env;
    EventQueue m_queue;
    std::shared_ptr<RecordingLineDriver> m_lines = std::make_shared<RecordingLineDriver>();
    platform::testing::FakeDesktop m_desktop;
    TSerial m_serial;
    int m_errors = 0;
};

TEST_F(SerialFixture, StartsClosedWithTheDefaults)
{
    // A second component is needed because the fixture has already changed NotifyErrors on its own
    // one.
    TSerial fresh(m_queue, m_lines);
    EXPECT_EQ(fresh.Port(), 1);
    EXPECT_EQ(fresh.Baudrate(), 9600);
    EXPECT_EQ(fresh.Parity(), paNone);
    EXPECT_EQ(fresh.DataBits(), d7bit);
    EXPECT_EQ(fresh.StopBits(), st1bit);
    EXPECT_EQ(fresh.RxQueueSize(), 1024);
    EXPECT_EQ(fresh.TxQueueSize(), 1024);
    EXPECT_EQ(fresh.FlowMode(), fcNone);
    EXPECT_TRUE(fresh.CheckParity());
    EXPECT_EQ(fresh.RxEventMode(), rxNormal);
    EXPECT_EQ(fresh.MessageStartChar(), 2);
    EXPECT_EQ(fresh.MessageEndChar(), 3);
    EXPECT_EQ(fresh.MessageAppendCount(), 0);
    EXPECT_EQ(fresh.NotifyErrors(), neDialog);
    EXPECT_EQ(fresh.ErrorCode(), 0);
    EXPECT_FALSE(fresh.PortOpen());
    EXPECT_EQ(fresh.RxWaiting(), 0);
    EXPECT_EQ(fresh.TxWaiting(), 0);
}

TEST(SerialDevice, ComPortNamesFollowTheEnvironment)
{
    ::unsetenv("KIVO_COM3");
    // COM numbers count from 1 and the devices from 0, so COM3 becomes /dev/ttyS2 until the
    // variable names another device.
    EXPECT_EQ(devicePathFor(1), "/dev/ttyS0");
    EXPECT_EQ(devicePathFor(3), "/dev/ttyS2");
    PortEnvironment env(3, "/dev/ttyUSB0");
    EXPECT_EQ(devicePathFor(3), "/dev/ttyUSB0");
}

TEST_F(SerialFixture, AnInvalidRateIsRefusedAndTheRateKept)
{
    openAndForgetLines();
    m_serial.SetBaudrate(1234);
    EXPECT_EQ(m_serial.Baudrate(), 9600);
    // The refusal appears in a message box even though the fixture asked for errors by event, so
    // it does not go the way of port errors.
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, "Baudrate is not valid");
    EXPECT_EQ(m_desktop.messages()[0].type, platform::MessageType::Error);
    EXPECT_EQ(m_desktop.messages()[0].buttons, platform::MessageButtons::Ok);
    EXPECT_TRUE(m_lines->changes().empty()) << "the port was reopened";
    EXPECT_TRUE(m_serial.PortOpen());
}

// Every one of the fifteen rates is set on the device, those outside the standard table by the custom-rate call.
TEST_F(SerialFixture, EveryAllowedRateReachesTheDevice)
{
    m_serial.SetPortOpen(true);
    // Line settings belong to the terminal and not to a descriptor, so a second descriptor reads
    // back what the component really set.
    const int probe = ::open(m_pty.path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(probe, 0);
    for (const int rate :
         {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000}) {
        SCOPED_TRACE(rate);
        m_serial.SetBaudrate(rate);
        EXPECT_EQ(m_serial.Baudrate(), rate);
        EXPECT_TRUE(m_serial.PortOpen());
        EXPECT_EQ(deviceBaudrate(probe), rate) << std::strerror(m_serial.ErrorCode());
    }
    ::close(probe);
    EXPECT_EQ(m_errors, 0);
    EXPECT_TRUE(m_desktop.messages().empty());
}

TEST_F(SerialFixture, OnlyChangedSettingsReopenButQueueSizesAlwaysDo)
{
    openAndForgetLines();
    struct Case {
        const char* what;
        std::function<void(TSerial&)> set;
        bool reopens;
    };
    // The cases share one open component, and each starts from the settings the earlier ones left.
    // The 9600 case therefore has to come before the one that moves the rate to 19200.
    const Case cases[] = {
        {"same rate", [](TSerial& s) { s.SetBaudrate(9600); }, false},
        {"new rate", [](TSerial& s) { s.SetBaudrate(19200); }, true},
        {"same parity", [](TSerial& s) { s.SetParity(paNone); }, false},
        {"new data bits", [](TSerial& s) { s.SetDataBits(d8bit); }, true},
        {"same check parity", [](TSerial& s) { s.SetCheckParity(true); }, false},
        {"new stop bits", [](TSerial& s) { s.SetStopBits(st2bit); }, true},
        {"same port", [](TSerial& s) { s.SetPort(1); }, false},
        {"same receive queue", [](TSerial& s) { s.SetRxQueueSize(1024); }, true},
        {"same transmit queue", [](TSerial& s) { s.SetTxQueueSize(1024); }, true},
        {"message settings", [](TSerial& s) { s.SetMessageAppendCount(4); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(m_serial);
        // An empty log means that the port stayed open throughout; the four reopen entries mean
        // that it was closed and opened again.
        EXPECT_EQ(m_lines->changes(), c.reopens ? kReopenLines : Changes{});
        EXPECT_TRUE(m_serial.PortOpen());
        m_lines->clearChanges();
    }
    EXPECT_EQ(m_errors, 0);
}

TEST_F(SerialFixture, ANewPortOnAClosedComponentIsOnlyStoredOnAnOpenOneItMoves)
{
    TestPty second;
    PortEnvironment env2(2, second.path());
    m_serial.SetPort(2);
    EXPECT_FALSE(m_serial.PortOpen());
    EXPECT_TRUE(m_lines->changes().empty());

    // Back to COM1 while still closed, so that the next change to COM2 is a real move of an open
    // port.
    m_serial.SetPort(1);
    openAndForgetLines();
    m_serial.SetPort(2);
    EXPECT_TRUE(m_serial.PortOpen());
    EXPECT_EQ(m_serial.devicePath(), second.path());
    EXPECT_EQ(m_lines->changes(), kReopenLines);
}

TEST_F(SerialFixture, LinesRiseOnOpenAndAreLowAfterClose)
{
    m_serial.SetPortOpen(true);
    EXPECT_EQ(m_lines->changes(), kOpenLines);
    EXPECT_TRUE(m_lines->dtr());
    EXPECT_TRUE(m_lines->rts());
    m_lines->clearChanges();
    m_serial.SetPortOpen(false);
    EXPECT_FALSE(m_serial.PortOpen());
    EXPECT_EQ(m_lines->changes(), (Changes{"DTR off", "RTS off"}));
    EXPECT_FALSE(m_lines->dtr());
    EXPECT_FALSE(m_lines->rts());
    EXPECT_EQ(m_serial.RxWaiting(), 0);
}

TEST_F(SerialFixture, SetSignalDrivesOneLineAndIgnoresOthers)
{
    openAndForgetLines();
    // Signal 0 is RTS and signal 1 is DTR, as the log below shows; a number outside these two
    // returns false and logs nothing.
    EXPECT_TRUE(m_serial.SetSignal(0, false));
    EXPECT_TRUE(m_serial.SetSignal(1, false));
    EXPECT_FALSE(m_serial.SetSignal(2, true));
    EXPECT_EQ(m_lines->changes(), (Changes{"RTS off", "DTR off"}));
}

TEST_F(SerialFixture, APortThatCannotBeOpenedReportsOnce)
{
    struct Case {
        const char* what;
        std::function<std::string()> device;
        int error;
    };
    TSerial holder(m_queue, m_lines);
    const Case cases[] = {
        {"missing device", [] { return std::string("/nonexistent/kivo-port"); }, ENOENT},
        {"not a terminal", [] { return std::string("/dev/null"); }, ENOTTY},
        {"held by another",
         [&] {
             // Runs before this case's PortEnvironment is built, so the holder finds the terminal
             // through the fixture's own variable. The case then points COM1 at that same
             // terminal, which is in use by now.
             holder.SetPortOpen(true);
             return m_pty.path();
         },
         EBUSY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_errors = 0;
        PortEnvironment env(1, c.device());
        // The holder shares this driver, so the lines it raised in the last case must be cleared
        // before the failed open is checked.
        m_lines->clearChanges();
        m_serial.SetPortOpen(true);
        EXPECT_FALSE(m_serial.PortOpen());
        EXPECT_EQ(m_errors, 1);
        EXPECT_EQ(m_serial.ErrorCode(), c.error);
        EXPECT_TRUE(m_lines->changes().empty());
    }
    // The count was reset for each case, so the one error left is the last case's. Pumping gives a
    // late event from a worker the chance to show.
    pumpFor(m_queue, 50);
    EXPECT_EQ(m_errors, 0 + 1) << "no later report from a worker";
}

TEST_F(SerialFixture, ErrorReportingFollowsNotifyErrors)
{
    PortEnvironment env(1, "/nonexistent/kivo-port");
    m_serial.SetNotifyErrors(neDialog);
    m_serial.SetPortOpen(true);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, std::strerror(ENOENT));
    EXPECT_EQ(m_desktop.messages()[0].type, platform::MessageType::Error);
    EXPECT_EQ(m_errors, 0);

    // The component is still closed, so setting PortOpen again makes a second attempt. The box
    // count staying at one shows that neNone silences it, while the error code is stored all the
    // same.
    m_serial.SetNotifyErrors(neNone);
    m_serial.SetPortOpen(true);
    EXPECT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_errors, 0);
    EXPECT_EQ(m_serial.ErrorCode(), ENOENT);
}

TEST_F(SerialFixture, FlowLimitsAreAThirdOfTheReceiveQueue)
{
    // The limits are whole-number thirds, rounded down: 20 / 3 gives 6 and 50 / 3 gives 16.
    for (const auto& [queue, limit] : {std::pair{20, 6}, std::pair{50, 16}}) {
        m_serial.SetRxQueueSize(static_cast<std::uint16_t>(queue));
        m_serial.ApplySettings();
        EXPECT_EQ(m_serial.lineSettings().xonLimit, limit);
        EXPECT_EQ(m_serial.lineSettings().xoffLimit, limit);
        EXPECT_EQ(m_serial.lineSettings().xonChar, 17);
        EXPECT_EQ(m_serial.lineSettings().xoffChar, 19);
    }
}

TEST_F(SerialFixture, WritesReachTheLineAndAClosedPortFailsAtOnce)
{
    // Without an open port there is nothing to wait for: each call reports EBADF once and returns,
    // hence one more error for the string below.
    m_serial.SendChar('A');
    EXPECT_EQ(m_errors, 1);
    EXPECT_EQ(m_serial.ErrorCode(), EBADF);
    m_serial.SendString("BC");
    EXPECT_EQ(m_errors, 2);

    m_serial.SetBaudrate(19200);
    m_serial.SetDataBits(d8bit);
    m_serial.SetPortOpen(true);
    m_serial.SendChar('S');
    m_serial.SendString("W1AA");
    // An empty string sends nothing and is no error: the line carries just the five characters of
    // the two writes before it.
    m_serial.SendString("");
    EXPECT_EQ(m_pty.read(1000, 5), "SW1AA");
    EXPECT_EQ(m_errors, 2);
}

TEST(SerialWrites, AStringWaitsByItsLengthAndRate)
{
    struct Case {
        std::size_t length;
        int rate;
        int limit;
    };
    // The figures fit 20000 / rate, rounded down, as milliseconds per character, with a floor of
    // 500 for the whole string. Ten characters at 110 give 181 each, so 1810; at 115200 the
    // quotient is 0, so even 5000 characters get the floor.
    const Case cases[] = {{600, 19200, 600}, {10, 19200, 500},    {300, 9600, 600},
                          {500, 19200, 500}, {5000, 115200, 500}, {10, 110, 1810}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.length << " at " << c.rate);
        EXPECT_EQ(stringWriteLimitMs(c.length, c.rate), c.limit);
    }
}

TEST_F(SerialFixture, AWriteThatTimesOutLeavesNothingPending)
{
    m_serial.SetBaudrate(115200); // the limit is then the 500 ms floor
    m_serial.SetDataBits(d8bit);
    m_serial.SetPortOpen(true);
    // Nobody reads the master during the write, so the terminal fills up and the write cannot
    // finish within its limit.
    const std::string flood(200000, 'x');
    m_serial.SendString(flood);
    EXPECT_EQ(m_errors, 1);
    EXPECT_EQ(m_serial.ErrorCode(), ETIMEDOUT);
    // Collects what the terminal had accepted before the limit; the second read then shows that
    // the remainder was given up and not kept for later.
    const std::string before = m_pty.read(200);
    EXPECT_LT(before.size(), flood.size());
    EXPECT_EQ(m_pty.read(200), "") << "bytes of the failed write came later";
    // The failed write must not block the port: the next character still goes out, and nothing
    // comes ahead of it.
    m_serial.SendChar('k');
    EXPECT_EQ(m_pty.read(1000, 1), "k");
}

// A pseudo-terminal queues about 12 kB before its writer blocks; the first string fits, the second cannot.
TEST_F(SerialFixture, AWriteThatTimesOutNeverCutsAnEarlierOneShort)
{
    m_serial.SetBaudrate(115200);
    m_serial.SetDataBits(d8bit);
    m_serial.SetPortOpen(true);
    const std::string earlier(6000, 'a');
    m_serial.SendString(earlier);
    ASSERT_EQ(m_errors, 0);
    // The first string is still unread in the terminal when this one fails. Clearing up by
    // discarding all pending output would take those earlier bytes too.
    m_serial.SendString(std::string(100000, 'b'));
    EXPECT_EQ(m_serial.ErrorCode(), ETIMEDOUT);
    const std::string received = m_pty.read(500);
    EXPECT_EQ(received.substr(0, earlier.size()), earlier);
    // No 'a' after the first 6000 characters means that the earlier string arrived whole and was
    // not sent a second time.
    EXPECT_EQ(received.find('a', earlier.size()), std::string::npos);
}

// Does nothing, yet it is needed: by default SIGUSR1 ends the process, and an ignored signal would
// not interrupt a wait.
void noteSignal(int) {}

// The writer is interrupted again and again while the far end drains slowly, so the write has to wait often.
TEST_F(SerialFixture, SignalsDuringALongWriteLoseNoByte)
{
    struct sigaction action {};
    action.sa_handler = noteSignal; // no SA_RESTART: every wait the signal meets ends with EINTR
    struct sigaction previous {};
    ::sigaction(SIGUSR1, &action, &previous);

    m_serial.SetBaudrate(110); // a limit of minutes: only a signal could end the write early
    m_serial.SetDataBits(d8bit);
    m_serial.SetPortOpen(true);
    std::string text;
    for (int i = 0; i < 40000; ++i) {
        // The running alphabet makes a lost, repeated or misplaced stretch show up in the final
        // comparison, which a single repeated letter would reveal only by its length.
        text += static_cast<char>('A' + i % 26);
    }
    std::atomic<bool> writing{true};
    std::string received;
    std::thread reader([&] {
        for (;;) {
            const std::string piece = m_pty.read(20, 512);
            received += piece;
            // An empty piece alone is not the end, because the writer may just be between two
            // chunks. The reader stops once the whole text is in, or when a read brings nothing
            // and the write is over.
            if (received.size() >= text.size() || (piece.empty() && !writing)) {
                return;
            }
        }
    });
    // Taken on the test's own thread, because the signal has to hit the thread that is inside
    // SendString.
    const pthread_t writer = ::pthread_self();
    std::thread interrupter([&] {
        while (writing) {
            ::pthread_kill(writer, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    m_serial.SendString(text);
    // Both helper threads watch this flag. The interrupter is joined before the old signal action
    // comes back, or a late SIGUSR1 would meet that action instead of noteSignal.
    writing = false;
    interrupter.join();
    reader.join();
    ::sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_EQ(m_errors, 0);
    EXPECT_EQ(received, text);
}

TEST_F(SerialFixture, BytesSentWhileThePortWasClosedAreNotAReplyToTheNextSession)
{
    std::string received;
    m_serial.OnRxData = [&](TSerial& s) {
        char ch = 0;
        while (s.ReceiveChar(ch) == 1) {
            received += ch;
        }
    };
    m_serial.SetDataBits(d8bit);
    m_serial.SetPortOpen(true);
    m_serial.SetPortOpen(false);
    m_pty.write("Q"); // the board's answer to a 'Q' sent just before the close
    pumpFor(m_queue, 50);
    // The terminal stays up through TestPty's own descriptor, so the 'Q' can outlast the close.
    // Opening has to discard it, or it would be taken for the first reply of the new session.
    m_serial.SetPortOpen(true);
    pumpFor(m_queue, 100);
    EXPECT_EQ(received, "");
    // Shows that reception works in the new session, so the empty result above was not just a deaf
    // port.
    m_pty.write("S");
    EXPECT_TRUE(pumpUntil(m_queue, [&] { return !received.empty(); }));
    EXPECT_EQ(received, "S");
}

TEST_F(SerialFixture, ReceiveCharOnAnEmptyQueueReturnsZeroAndLeavesItsArgument)
{
    char ch = '#';
    // Tried first on the closed component and then on the open one: in both states an empty queue
    // is an ordinary result and not an error.
    EXPECT_EQ(m_serial.ReceiveChar(ch), 0);
    m_serial.SetPortOpen(true);
    EXPECT_EQ(m_serial.ReceiveChar(ch), 0);
    EXPECT_EQ(ch, '#');
    EXPECT_EQ(m_errors, 0);
}

TEST_F(SerialFixture, ReceivedBytesRaiseRxDataOnTheDrainingThread)
{
    std::string received;
    int events = 0;
    const auto drainingThread = std::this_thread::get_id();
    m_serial.OnRxData = [&](TSerial& s) {
        EXPECT_EQ(std::this_thread::get_id(), drainingThread);
        EXPECT_EQ(&s, &m_serial);
        ++events;
        char ch = 0;
        while (s.ReceiveChar(ch) == 1) {
            received += ch;
        }
    };
    m_serial.SetDataBits(d8bit);
    m_serial.SetPortOpen(true);
    m_pty.write("1F55");
    // Waits for the four characters and not for a number of events, since the bytes may be spread
    // over more than one.
    EXPECT_TRUE(pumpUntil(m_queue, [&] { return received.size() == 4; }));
    EXPECT_EQ(received, "1F55");
    const int afterFirst = events;
    pumpFor(m_queue, 100);
    EXPECT_EQ(events, afterFirst) << "no event without new data";
}

TEST_F(SerialFixture, AQueueLeftUnreadRaisesNoFurtherEventsUntilNewData)
{
    int events = 0;
    m_serial.OnRxData = [&](TSerial&) { ++events; };
    m_serial.SetPortOpen(true);
    m_pty.write("ab");
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return events == 1; }));
    pumpFor(m_queue, 100);
    EXPECT_EQ(events, 1);
    // The handler reads nothing, so both characters stay queued without raising the event again.
    // The next byte raises it once more although the old ones are still unread.
    EXPECT_EQ(m_serial.RxWaiting(), 2);
    m_pty.write("c");
    EXPECT_TRUE(pumpUntil(m_queue, [&] { return events == 2; }));
}

TEST_F(SerialFixture, LineChangesComeInTheirOrderBeforeReceivedData)
{
    std::vector<std::string> events;
    m_serial.OnSignalChange = [&](TSerial&, eModemInSignal signal, bool state) {
        // Indexed by the signal's enum value, so the names must stand in the order of
        // eModemInSignal.
        const char* names[] = {"CTS", "DSR", "RLSD"};
        events.push_back(std::string(names[signal]) + (state ? " on" : " off"));
    };
    m_serial.OnRxData = [&](TSerial& s) {
        char ch = 0;
        while (s.ReceiveChar(ch) == 1) {
        }
        events.push_back("rx");
    };
    m_serial.OnBreak = [&](TSerial&) { events.push_back("break"); };
    m_serial.OnRing = [&](TSerial&) { events.push_back("ring"); };
    m_serial.SetPortOpen(true);
    {
        // Everything below is seen by one pass of the event thread.
        auto hold = m_lines->hold();
        m_pty.write("a");
        // The byte is already in the receive queue before the inputs change, yet "rx" is expected
        // last. The order is thus set by the event thread's pass and not by arrival.
        ASSERT_TRUE(pumpUntil(m_queue, [&] { return m_serial.RxWaiting() > 0; }));
        m_lines->setInputs(ModemInputs{true, true, true, 1, 1});
    }
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return events.size() == 6; }));
    EXPECT_EQ(events, (std::vector<std::string>{"CTS on", "DSR on", "RLSD on", "break", "ring", "rx"}));

    // Only CTS differs from the previous inputs, so exactly one further event is expected.
    m_lines->setCts(false);
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return events.size() == 7; }));
    EXPECT_EQ(events.back(), "CTS off");
}

// A pseudo-terminal has no modem lines: the system driver lets RTS and DTR go without an error.
TEST(SerialDevice, ThePlainDriverOpensAPseudoTerminalWithoutErrors)
{
    TestPty pty;
    PortEnvironment env(1, pty.path());
    EventQueue queue;
    platform::testing::FakeDesktop desktop;
    TSerial port(queue);
    port.SetPortOpen(true);
    EXPECT_TRUE(port.PortOpen());
    EXPECT_TRUE(port.SetSignal(0, true));
    port.SetPortOpen(false);
    // This component keeps the default neDialog, so an error on opening, on setting RTS or on
    // closing would have left a message here.
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(port.ErrorCode(), 0);
}

TEST_F(SerialFixture, TransmitQueueEmptyFollowsAWrite)
{
    int empties = 0;
    m_serial.OnTxEmpty = [&](TSerial&) { ++empties; };
    m_serial.SetPortOpen(true);
    m_serial.SendString("RP");
    EXPECT_TRUE(pumpUntil(m_queue, [&] { return empties == 1; }));
    // The queue stays empty after the write; the extra time shows that the event marks the moment
    // of becoming empty and does not repeat.
    pumpFor(m_queue, 60);
    EXPECT_EQ(empties, 1);
}

TEST(MessageFramer, FramesStartBodyEndAndAppendedCharacters)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> messages;
    };
    // The literals are split after each control character because a hex escape takes in every hex
    // digit that follows: "\x02AB" in one piece would be read as a single number.
    const Case cases[] = {
        {"append two",
         std::string("x\x02"
                     "AB\x03"
                     "cde"),
         {std::string("\x02"
                      "AB\x03"
                      "cd")}},
        {"restart on a second start",
         std::string("\x02"
                     "AB\x02"
                     "CD\x03"
                     "ef"),
         {std::string("\x02"
                      "CD\x03"
                      "ef")}},
        {"end without start dropped",
         std::string("\x03"
                     "zz\x02"
                     "Q\x03"
                     "12"),
         {std::string("\x02"
                      "Q\x03"
                      "12")}},
        {"two messages",
         std::string("\x02"
                     "A\x03"
                     "12\x02"
                     "B\x03"
                     "34"),
         {std::string("\x02"
                      "A\x03"
                      "12"),
          std::string("\x02"
                      "B\x03"
                      "34")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageFramer framer;
        std::vector<std::string> messages;
        for (const char ch : c.bytes) {
            // The message comes back with its last appended character. In the first case 'x' is
            // dropped because no start was seen, "cd" are the two appended characters, and 'e'
            // falls outside the message.
            if (auto m = framer.feed(ch, 2, 3, 2)) {
                messages.push_back(*m);
            }
        }
        EXPECT_EQ(messages, c.messages);
    }
    // With nothing to append, the end character itself completes the message, even when the body
    // is empty.
    MessageFramer atOnce;
    EXPECT_FALSE(atOnce.feed(2, 2, 3, 0));
    EXPECT_EQ(atOnce.feed(3, 2, 3, 0), std::string("\x02\x03"));
}

TEST_F(SerialFixture, MessageModeFramesOnTheEventThreadAndHandsOverTheMessage)
{
    std::vector<std::string> messages;
    int rxEvents = 0;
    m_serial.SetRxEventMode(rxMessage);
    m_serial.SetMessageAppendCount(2);
    m_serial.OnMessage = [&](TSerial&, const std::string& text) { messages.push_back(text); };
    m_serial.OnRxData = [&](TSerial&) { ++rxEvents; };
    m_serial.SetDataBits(d8bit);
    m_serial.SetPortOpen(true);
    m_pty.write(std::string("x\x02"
                            "AB\x03"
                            "cde"));
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return !messages.empty(); }));
    // Leaves time for the 'e' after the message to cause a second message or a receive event;
    // neither may come.
    pumpFor(m_queue, 60);
    EXPECT_EQ(messages, (std::vector<std::string>{std::string("\x02"
                                                              "AB\x03"
                                                              "cd")}));
    EXPECT_EQ(rxEvents, 0);
}

TEST_F(SerialFixture, MessageModeWithoutAHandlerLeavesTheCharactersQueued)
{
    int rxEvents = 0;
    m_serial.SetRxEventMode(rxMessage);
    m_serial.OnRxData = [&](TSerial&) { ++rxEvents; };
    m_serial.SetPortOpen(true);
    m_pty.write("abc");
    // No OnMessage is set here. Message mode does not fall back on OnRxData, and the characters
    // stay in the queue where ReceiveChar can fetch them.
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return m_serial.RxWaiting() == 3; }));
    pumpFor(m_queue, 60);
    EXPECT_EQ(rxEvents, 0);
    EXPECT_EQ(m_serial.RxWaiting(), 3);
}

TEST_F(SerialFixture, EventsQueuedForAClosedPortAreDropped)
{
    int events = 0;
    m_serial.OnRxData = [&](TSerial&) { ++events; };
    m_serial.SetPortOpen(true);
    m_pty.write("a");
    // This only waits and runs nothing, so an event is still queued when the port closes. The
    // drain must then drop it, or a handler would be called for a session that has ended.
    ASSERT_TRUE(m_queue.waitForEvent(3000));
    m_serial.SetPortOpen(false);
    m_queue.drain();
    EXPECT_EQ(events, 0);
}

TEST_F(SerialFixture, AFarEndThatHangsUpIsReportedOnceThroughTheUserInterfaceThread)
{
    // A terminal of its own, held by pointer, so that it can be destroyed in the middle of the
    // test; env points COM1 at it instead of the fixture's terminal.
    auto pty = std::make_unique<TestPty>();
    PortEnvironment env(1, pty->path());
    m_serial.SetPortOpen(true);
    // The destructor closes both the keeper and the master, which hangs up the line under the open
    // port.
    pty.reset();
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return m_errors == 1; }));
    // The line stays hung up, so the worker could meet the same error again; the count must stay
    // at one.
    pumpFor(m_queue, 100);
    EXPECT_EQ(m_errors, 1);
    EXPECT_EQ(m_serial.ErrorCode(), EIO);
}

} // namespace
} // namespace serial
