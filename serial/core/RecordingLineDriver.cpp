/*
 * Simulates the modem lines in memory, with one mutex guarding the states, log and inputs shared
 * by the test and the thread using the driver.
 */
#include "RecordingLineDriver.h"

namespace serial {

bool RecordingLineDriver::setLine(int, ModemLine line, bool on)
{
    std::lock_guard lock(m_mutex);
    (line == ModemLine::Rts ? m_rts : m_dtr) = on;
    // Logged even if the line already had that state, so repeated calls show.
    m_changes.push_back(std::string(line == ModemLine::Rts ? "RTS" : "DTR") + (on ? " on" : " off"));
    return true;
}

std::optional<ModemInputs> RecordingLineDriver::readInputs(int)
{
    // Taken before m_mutex: while a Hold keeps the gate, the reader waits here without blocking
    // setCts or ring.
    std::lock_guard gate(m_queryGate);
    std::lock_guard lock(m_mutex);
    return m_inputs;
}

bool RecordingLineDriver::rts() const
{
    std::lock_guard lock(m_mutex);
    return m_rts;
}

bool RecordingLineDriver::dtr() const
{
    std::lock_guard lock(m_mutex);
    return m_dtr;
}

std::vector<std::string> RecordingLineDriver::changes() const
{
    std::lock_guard lock(m_mutex);
    return m_changes;
}

void RecordingLineDriver::clearChanges()
{
    std::lock_guard lock(m_mutex);
    m_changes.clear();
}

void RecordingLineDriver::setInputs(const ModemInputs& inputs)
{
    std::lock_guard lock(m_mutex);
    m_inputs = inputs;
}

void RecordingLineDriver::setCts(bool on)
{
    std::lock_guard lock(m_mutex);
    m_inputs.cts = on;
}

void RecordingLineDriver::ring()
{
    std::lock_guard lock(m_mutex);
    // The event loop compares counts between reads, so going from 0 to 2 in between raises one
    // ring event.
    ++m_inputs.rings;
}

void RecordingLineDriver::sendBreak()
{
    std::lock_guard lock(m_mutex);
    ++m_inputs.breaks;
}

} // namespace serial
