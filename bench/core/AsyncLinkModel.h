#pragma once

#include "bench/core/BenchOptions.h"
#include "bench/core/Circuit.h"
#include "bench/core/Levels.h"

#include <string>

namespace kivobench {

class CircuitSolver;

// The serial terminal wired to the processor: it receives what the program sends on pin 1 and sends what the
// user typed on pin 2, one start bit, 7 or 8 data bits from bit 0 up, an optional parity bit and one stop bit,
// 833 instruction cycles a bit (1200 baud at 4 MHz). Words 0 to 7 are the transmitter's; the receiver and the
// terminal window's lamps and texts are kept here.
class AsyncLinkModel {
public:
    static constexpr int kBitCycles = 833;
    static constexpr int kFirstSampleCycles = 1249; // one and a half bits, to the middle of the first data bit
    static constexpr int kHalfBitCycles = 416;
    static constexpr std::size_t kSendLength = 10; // the transmit field's length
    static constexpr const char* kBlankStatus = "                ";

    struct Lamps {
        bool transmit = false;
        bool receive = false;
        bool parityError = false;
        bool frameError = false;
    };

    // A circuit set-up: both sides idle, the lamps off, both fields empty, both status texts blank.
    void setUp(TComponentData& part);
    // One solver pass: the receiver, then the transmitter. Stable or ModelShort when the transmit line is held by
    // another driver as a bit goes out.
    SolverCode AsynchronousTransfer(CircuitSolver& solver, TComponentData& part, const BenchOptions& options,
                                    bool& outputChanged);

    // Send: loads the text (at most 10 characters) and puts the first start bit on the line. False when the
    // transmit line is held by another driver: nothing is sent.
    bool startSending(CircuitSolver& solver, TComponentData& part, const std::string& text,
                      const BenchOptions& options);
    bool sending() const { return m_lamps.transmit; }

    // One instruction cycle of the two bit timers; true when a timer ran out and the circuit must be solved.
    bool countDown(TComponentData& part);
    // Cycles until countDown() runs out a timer (0: neither runs); fewer pass at once with passCycles().
    int cyclesToEvent(const TComponentData& part) const;
    // The level the part drives on its transmit line.
    static NodeLevel line(const TComponentData& part);
    void passCycles(TComponentData& part, int cycles);
    // A stopped run puts the Transmit and Receive lamps out.
    void runStopped() { m_lamps.transmit = m_lamps.receive = false; }

    const Lamps& lamps() const { return m_lamps; }
    // Counts the set-ups, so the terminal window knows to empty its transmit field.
    int setUps() const { return m_setUps; }
    const std::string& received() const { return m_received; }
    const std::string& transmitStatus() const { return m_transmitStatus; }
    const std::string& receiveStatus() const { return m_receiveStatus; }

private:
    void receive(int line, const BenchOptions& options);
    void transmit(TComponentData& part, const BenchOptions& options, bool& outputChanged);

    enum class Receiving { Idle, DataBits, ParityBit, StopBit, Halted };
    Receiving m_receiveState = Receiving::Idle;
    int m_receiveTimer = 0;
    int m_receiveByte = 0;
    int m_receiveMask = 1;
    bool m_receiveShown = false;
    Lamps m_lamps;
    std::string m_sendBuffer;
    std::size_t m_sendPosition = 0;
    std::string m_received;
    std::string m_transmitStatus = kBlankStatus;
    std::string m_receiveStatus = kBlankStatus;
    int m_setUps = 0;
};

// The parity bit of the low 8 bits: with odd parity 1 when the count of set bits is even; otherwise (even
// parity, and also with none chosen) 1 when it is odd. In 7-bit mode all 8 bits still count.
int SetParity(int value, BenchOptions::Parity parity);

} // namespace kivobench
