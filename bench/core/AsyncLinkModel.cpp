/*
 * Simulates an asynchronous serial link bit by bit, with a receiver and a transmitter that run
 * independently. Each has its own countdown in cycles: the transmitter's lies in part.State, the
 * receiver's in m_receiveTimer. countDown returns true when one runs out, which is when
 * AsynchronousTransfer has a bit to sample or to put on the line. startSending loads a text and
 * sets the first start bit; transmit then carries it through data, optional parity and stop bits.
 */
#include "AsyncLinkModel.h"

#include "bench/core/ModelPins.h"

#include <algorithm>
#include <bit>

namespace kivobench {
namespace {

// Positions in part.State. Line is fixed at 4, so words 2 and 3 have no name here; setUp must fill
// the words in this order.
enum Word : std::size_t { Phase, BitTimer, Line = 4, NextBit, Transmitting, ParityBit };
// Transmit phases.
enum : int { DataBits, ParityOrStop, StopAfterParity, EndOfCharacter };
constexpr int kReceivePin = 1;
constexpr int kTransmitPin = 2;

// The bit mask's value once the last data bit is done: with seven bits it runs 1, 2, 4 up to 64
// and then reaches 128.
int dataEnd(const BenchOptions& options)
{
    return options.sevenBits ? 128 : 256;
}

std::string bitText(const char* name, int value)
{
    return std::string(name) + std::to_string(value) + "     ";
}

} // namespace

// Returns the parity bit that makes the total count of ones even or odd. 0x41 has two ones, so
// even parity gives 0 and odd gives 1. Callers deal with Parity::None beforehand, as it would
// count as even here.
int SetParity(int value, BenchOptions::Parity parity)
{
    const bool oddCount = std::popcount(static_cast<unsigned>(value & 0xFF)) % 2 == 1;
    return parity == BenchOptions::Parity::Odd ? !oddCount : oddCount;
}

void AsyncLinkModel::setUp(TComponentData& part)
{
    // The line idles high, the level from which a start bit falls.
    part.State = {0, 0, 0, 0, levelWord(NodeLevel::DrivenHigh), 1, 0, 0};
    m_receiveState = Receiving::Idle;
    m_receiveTimer = 0;
    m_receiveShown = false;
    m_lamps = {};
    m_sendBuffer.clear();
    m_sendPosition = 0;
    m_received.clear();
    m_transmitStatus = m_receiveStatus = kBlankStatus;
    ++m_setUps;
}

// The receiver runs on each call, since a start bit may fall at any time; the transmitter only
// while sending and with its bit time used up. A short on the transmit pin is reported before the
// transmit state moves on.
SolverCode AsyncLinkModel::AsynchronousTransfer(CircuitSolver& solver, TComponentData& part,
                                                const BenchOptions& options, bool& outputChanged)
{
    const ModelPins pins(solver, part);
    receive(pins.logic(kReceivePin), options);
    if (part.State[Transmitting] != 1 || part.State[BitTimer] != 0) {
        return SolverCode::Stable;
    }
    if (pins.heldByAnother(kTransmitPin)) {
        return SolverCode::ModelShort;
    }
    transmit(part, options, outputChanged);
    return SolverCode::Stable;
}

void AsyncLinkModel::receive(int line, const BenchOptions& options)
{
    switch (m_receiveState) {
    case Receiving::Idle:
        if (line == 0) {
            m_receiveState = Receiving::DataBits;
            m_receiveByte = 0;
            m_receiveMask = 1;
            m_receiveStatus = "Start bit     ";
            m_lamps.receive = true;
            m_lamps.parityError = m_lamps.frameError = false;
            m_receiveShown = false;
            // Sets the wait from the falling edge to the first data sample; later samples follow
            // kBitCycles apart.
            m_receiveTimer = kFirstSampleCycles;
        }
        break;
    case Receiving::DataBits:
        if (m_receiveTimer == 0) {
            if (line == 1) {
                m_receiveByte |= m_receiveMask;
            }
            // Data arrives lowest bit first, so the mask doubles after each sample, whether the
            // bit was 1 or 0.
            m_receiveMask *= 2;
            if (m_receiveMask == dataEnd(options)) {
                m_receiveState =
                    options.parity == BenchOptions::Parity::None ? Receiving::StopBit : Receiving::ParityBit;
            }
            m_receiveStatus = bitText("Data bit ", line);
            m_receiveTimer = kBitCycles;
        }
        break;
    case Receiving::ParityBit:
        if (m_receiveTimer == 0) {
            m_receiveStatus = "Parity bit     ";
            if (line != SetParity(m_receiveByte, options.parity)) {
                m_lamps.parityError = true;
            }
            m_receiveState = Receiving::StopBit;
            m_receiveTimer = kBitCycles;
        }
        break;
    case Receiving::StopBit:
        if (m_receiveTimer == 0) {
            // The stop bit alone decides whether the character is kept; one with a parity error is
            // still stored.
            if (line == 1) {
                m_received += static_cast<char>(m_receiveByte);
            } else {
                m_lamps.frameError = true; // the character is dropped
            }
            if (options.stopRxOnErrors && (m_lamps.parityError || m_lamps.frameError)) {
                m_receiveState = Receiving::Halted;
                m_receiveStatus = "Halted       ";
            } else {
                m_receiveState = Receiving::Idle;
                m_receiveStatus = "Stop bit       ";
                // This delay only times the blanking of the status text. Idle does not wait for
                // it, so the next start bit can be taken at once.
                m_receiveTimer = kHalfBitCycles;
            }
            m_lamps.receive = false;
            m_receiveShown = true;
        }
        break;
    case Receiving::Halted:
        break; // until the next circuit set-up
    }
}

// Puts one bit on the line per call and restarts the bit timer, so each phase sets the level for
// the bit time that follows.
void AsyncLinkModel::transmit(TComponentData& part, const BenchOptions& options, bool& outputChanged)
{
    auto& w = part.State;
    const bool parity = options.parity != BenchOptions::Parity::None;
    switch (w[Phase]) {
    case DataBits: {
        const bool one = (w[NextBit] & static_cast<unsigned char>(m_sendBuffer[m_sendPosition])) != 0;
        w[Line] = one ? levelWord(NodeLevel::DrivenHigh) : levelWord(NodeLevel::DrivenLow);
        m_transmitStatus = bitText("Data bit ", one ? 1 : 0);
        // 0x41 goes out as 1, 0, 0, 0, 0, 0, 1, 0; with eight bits the mask is then 256 and the
        // phase moves on.
        w[NextBit] *= 2;
        if (w[NextBit] == dataEnd(options)) {
            ++w[Phase];
        }
        w[BitTimer] = kBitCycles;
        outputChanged = true;
        break;
    }
    case ParityOrStop:
        w[BitTimer] = kBitCycles;
        if (!parity) {
            w[Line] = levelWord(NodeLevel::DrivenHigh);
            w[Phase] = EndOfCharacter;
            m_transmitStatus = "Stop bit       ";
        } else {
            w[Line] = w[ParityBit] == 1 ? levelWord(NodeLevel::DrivenHigh) : levelWord(NodeLevel::DrivenLow);
            w[Phase] = StopAfterParity;
            m_transmitStatus = bitText("Parity Bit ", w[ParityBit]);
        }
        outputChanged = true;
        break;
    case StopAfterParity:
        w[BitTimer] = kBitCycles;
        w[Line] = levelWord(NodeLevel::DrivenHigh);
        w[Phase] = EndOfCharacter;
        m_transmitStatus = "Stop bit      ";
        outputChanged = true;
        break;
    default:
        // Reached when the stop bit has lasted its full time, so the character is finished.
        ++m_sendPosition;
        if (m_sendPosition < m_sendBuffer.size()) {
            // The next start bit follows the stop bit at once.
            w[BitTimer] = kBitCycles;
            w[Line] = levelWord(NodeLevel::DrivenLow);
            w[Phase] = DataBits;
            w[NextBit] = 1;
            if (parity) {
                w[ParityBit] = SetParity(static_cast<unsigned char>(m_sendBuffer[m_sendPosition]), options.parity);
            }
            m_transmitStatus = "Start Bit     ";
            outputChanged = true;
        } else {
            w[Transmitting] = 0;
            m_lamps.transmit = false;
            m_transmitStatus = kBlankStatus;
        }
        break;
    }
}

// Returns false only when something else holds the transmit pin, and then leaves a transfer in
// progress as it was. Otherwise a new text replaces the old one from its first character.
bool AsyncLinkModel::startSending(CircuitSolver& solver, TComponentData& part, const std::string& text,
                                  const BenchOptions& options)
{
    // A zero byte ends the text, as it ends the buffer.
    std::string buffer = text.substr(0, std::min(kSendLength, text.find('\0')));
    // Nothing to send counts as success and changes no state.
    if (buffer.empty()) {
        return true;
    }
    if (ModelPins(solver, part).heldByAnother(kTransmitPin)) {
        return false;
    }
    m_lamps.transmit = true;
    m_sendBuffer = std::move(buffer);
    m_sendPosition = 0;
    auto& w = part.State;
    w[NextBit] = 1;
    w[Phase] = DataBits;
    w[BitTimer] = kBitCycles;
    w[Line] = levelWord(NodeLevel::DrivenLow); // the start bit
    w[Transmitting] = 1;
    if (options.parity != BenchOptions::Parity::None) {
        w[ParityBit] = SetParity(static_cast<unsigned char>(m_sendBuffer[0]), options.parity);
    }
    m_transmitStatus = "Start bit    ";
    return true;
}

// Gives the shorter of the running timers, or 0 when neither runs.
int AsyncLinkModel::cyclesToEvent(const TComponentData& part) const
{
    const int bit = part.State[BitTimer];
    if (bit > 0 && m_receiveTimer > 0) {
        return std::min(bit, m_receiveTimer);
    }
    return bit > 0 ? bit : std::max(m_receiveTimer, 0);
}

// Skips several cycles at once but, unlike countDown, does not report a timer reaching zero. With
// 300 and 120 left, passing 119 leaves 181 and 1, and the next countDown reports the event. More
// than cyclesToEvent would push a timer below zero, where the tests for 0 miss it.
void AsyncLinkModel::passCycles(TComponentData& part, int cycles)
{
    if (part.State[BitTimer] > 0) {
        part.State[BitTimer] -= cycles;
    }
    if (m_receiveTimer > 0) {
        m_receiveTimer -= cycles;
    }
}

bool AsyncLinkModel::countDown(TComponentData& part)
{
    bool solve = false;
    if (part.State[BitTimer] > 0 && --part.State[BitTimer] == 0) {
        solve = true;
    }
    if (m_receiveTimer > 0 && --m_receiveTimer == 0) {
        solve = true;
        // Blanks the status only after a stop bit; a new start bit clears the flag. A halted
        // receiver has no timer running, so its status stays.
        if (m_receiveShown) {
            m_receiveStatus = kBlankStatus;
        }
    }
    return solve;
}

NodeLevel AsyncLinkModel::line(const TComponentData& part)
{
    return wordLevel(part.State[Line]);
}

} // namespace kivobench
