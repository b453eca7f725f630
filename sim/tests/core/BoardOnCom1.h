#pragma once

#include "boardemu/core/PtyBoardHost.h"
#include "lib/boardlink/BoardPort.h"
#include "serial/core/RecordingLineDriver.h"
#include "serial/core/TSerial.h"
#include "serial/tests/SerialTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace simtest {

// The serial component as the board port, counting the bytes it hands on.
class CountingSerialPort final : public boardlink::BoardPort {
public:
    explicit CountingSerialPort(serial::TSerial& serial) : m_serial(serial) {}
    void SendChar(char c) override { m_serial.SendChar(c); }
    void SendString(const std::string& s) override { m_serial.SendString(s); }
    bool ReceiveChar(char& c) override
    {
        const bool got = m_serial.ReceiveChar(c) == 1;
        m_received += got ? 1 : 0;
        return got;
    }
    std::size_t received() const { return m_received; }

private:
    serial::TSerial& m_serial;
    std::size_t m_received = 0;
};

// The software board on a pseudo-terminal that COM1 names, and the serial component whose events the test pumps.
// The fixture sets the component up as its program does and opens it.
class BoardOnCom1 : public ::testing::Test {
protected:
    using Log = std::vector<std::string>;

    explicit BoardOnCom1(boardemu::BoardFaults faults = {}) : m_board(faults)
    {
        if (!m_board.start()) {
            throw std::runtime_error("no pseudo-terminal");
        }
        m_env = std::make_unique<serial::testing::PortEnvironment>(1, m_board.slavePath());
    }

    static boardemu::BoardFaults silentBoard()
    {
        boardemu::BoardFaults faults;
        faults.silent = true;
        return faults;
    }

    Log boardLog()
    {
        Log log;
        m_board.withBoard([&](boardemu::ProgrammerBoard& b) { log = b.log(); });
        return log;
    }

    // The board's log once it holds `count` commands (the bytes may still be on their way).
    Log boardLogOf(std::size_t count)
    {
        serial::testing::pumpUntil(
            m_queue, [&] { return boardLog().size() >= count; }, 2000);
        return boardLog();
    }

    // The board's replies written by hand, so that their timing is the test's; back once the port took them.
    void reply(const std::string& text)
    {
        const std::size_t before = m_port.received();
        m_board.writeRaw(text);
        ASSERT_TRUE(serial::testing::pumpUntil(m_queue, [&] { return m_port.received() >= before + text.size(); }));
    }

    boardemu::PtyBoardHost m_board;
    std::unique_ptr<serial::testing::PortEnvironment> m_env;
    serial::EventQueue m_queue;
    serial::TSerial m_serial{m_queue, std::make_shared<serial::RecordingLineDriver>()};
    CountingSerialPort m_port{m_serial};
};

} // namespace simtest
