#pragma once

#include "LineDriver.h"

#include <mutex>
#include <string>
#include <vector>

namespace serial {

// A line driver for tests: records every change of RTS and DTR ("DTR on", "RTS off"), and plays modem inputs
// that the test sets. hold() makes the event thread wait at its next look at the inputs until released, so a
// test can line up several changes for one pass.
class RecordingLineDriver final : public LineDriver {
public:
    bool setLine(int fd, ModemLine line, bool on) override;
    std::optional<ModemInputs> readInputs(int fd) override;

    bool rts() const;
    bool dtr() const;
    std::vector<std::string> changes() const;
    void clearChanges();

    void setInputs(const ModemInputs& inputs);
    void setCts(bool on);
    void ring();
    void sendBreak();

    class Hold {
    public:
        explicit Hold(RecordingLineDriver& driver) : m_lock(driver.m_queryGate) {}

    private:
        std::unique_lock<std::mutex> m_lock;
    };
    Hold hold() { return Hold(*this); }

private:
    mutable std::mutex m_mutex;
    std::mutex m_queryGate;
    bool m_rts = false;
    bool m_dtr = false;
    std::vector<std::string> m_changes;
    ModemInputs m_inputs;
};

} // namespace serial
