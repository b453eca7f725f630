#pragma once

#include "serial/core/EventQueue.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace serial::testing {

// A pseudo-terminal whose far end (the master) the test writes and reads.
class TestPty {
public:
    TestPty();
    ~TestPty();
    TestPty(const TestPty&) = delete;
    TestPty& operator=(const TestPty&) = delete;

    const std::string& path() const { return m_path; }
    void write(const std::string& bytes);
    // Whatever arrives within timeoutMs, stopping early once `expected` bytes are in.
    std::string read(int timeoutMs, std::size_t expected = SIZE_MAX);

private:
    int m_master = -1;
    int m_keeper = -1;
    std::string m_path;
};

// Points KIVO_COMn at a device for the lifetime of the object.
class PortEnvironment {
public:
    PortEnvironment(int port, const std::string& device);
    ~PortEnvironment();
    PortEnvironment(const PortEnvironment&) = delete;
    PortEnvironment& operator=(const PortEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

// Drains the queue as the user-interface thread would until done() holds or timeoutMs pass; true when done.
bool pumpUntil(EventQueue& queue, const std::function<bool()>& done, int timeoutMs = 3000);
// Drains for a while, for checks that something does not happen.
void pumpFor(EventQueue& queue, int ms);

} // namespace serial::testing
