#pragma once

#include "bench/core/Circuit.h"
#include "bench/core/Levels.h"

#include <type_traits>

namespace kivobench {

// Named views of the state words of the parts without a model class of their own. A view over a const part
// only reads; over a part it also writes.
template <class Part>
using StateWords =
    std::conditional_t<std::is_const_v<Part>, const decltype(TComponentData::State), decltype(TComponentData::State)>;

// Word 0 the level a gate or the square wave generator drives on its output.
template <class Part> class OutputState {
public:
    explicit OutputState(Part& part) : m_w(part.State) {}
    NodeLevel output() const { return wordLevel(m_w[0]); }
    void setOutput(NodeLevel level) const { m_w[0] = levelWord(level); }

private:
    StateWords<Part>& m_w;
};

// Word 0 a key is held, words 1 and 2 the row and column pins the held key joins, word 3 a change the circuit
// has not been solved for.
template <class Part> class KeypadState {
public:
    explicit KeypadState(Part& part) : m_w(part.State) {}
    bool keyHeld() const { return m_w[0] != 0; }
    int rowPin() const { return m_w[1]; }
    int columnPin() const { return m_w[2]; }
    bool changed() const { return m_w[3] == 1; }
    void hold(int rowPin, int columnPin) const
    {
        m_w[1] = rowPin;
        m_w[2] = columnPin;
        m_w[0] = 1;
    }
    void release() const { m_w[0] = 0; }
    void markChanged() const { m_w[3] = 1; }
    void clearChanged() const { m_w[3] = 0; }

private:
    StateWords<Part>& m_w;
};

// The electronic switch (word 0 its contacts closed) and the push button (word 0 pressed, word 1 a press or
// release the circuit has not been solved for).
template <class Part> class SwitchState {
public:
    explicit SwitchState(Part& part) : m_w(part.State) {}
    bool closed() const { return m_w[0] != 0; }
    void setClosed(bool closed) const { m_w[0] = closed ? 1 : 0; }
    bool changed() const { return m_w[1] == 1; }
    void toggle() const
    {
        m_w[0] = m_w[0] ? 0 : 1;
        m_w[1] = 1;
    }
    void clearChanged() const { m_w[1] = 0; }

private:
    StateWords<Part>& m_w;
};

// An LED's word 0, a single seven-segment display's words 0 to 7 (a to g, dp): each a LedMode.
template <class Part> class LampState {
public:
    explicit LampState(Part& part) : m_w(part.State) {}
    int mode(int lamp = 0) const { return m_w[static_cast<std::size_t>(lamp)]; }
    void setMode(int mode, int lamp = 0) const { m_w[static_cast<std::size_t>(lamp)] = mode; }

private:
    StateWords<Part>& m_w;
};

// The logic state indicator: word 0 its low lamp, word 1 its high lamp.
template <class Part> class ProbeState {
public:
    explicit ProbeState(Part& part) : m_w(part.State) {}
    bool lowLit() const { return m_w[0] != 0; }
    bool highLit() const { return m_w[1] != 0; }
    void show(NodeLevel level) const
    {
        m_w[0] = level == NodeLevel::PulledLow || level == NodeLevel::DrivenLow;
        m_w[1] = level == NodeLevel::PulledHigh || level == NodeLevel::DrivenHigh;
    }

private:
    StateWords<Part>& m_w;
};

// The serial-to-parallel converter: word 0 the clock level last seen, word 1 the shift register on its outputs.
template <class Part> class ShiftRegisterState {
public:
    explicit ShiftRegisterState(Part& part) : m_w(part.State) {}
    int lastClock() const { return m_w[0]; }
    void setLastClock(int level) const { m_w[0] = level; }
    int outputs() const { return m_w[1]; }
    void setOutputs(int outputs) const { m_w[1] = outputs; }

private:
    StateWords<Part>& m_w;
};

// The BCD decoder: word 0 its seven segment outputs, a in bit 0.
template <class Part> class DecoderState {
public:
    explicit DecoderState(Part& part) : m_w(part.State) {}
    int outputs() const { return m_w[0]; }
    void setOutputs(int outputs) const { m_w[0] = outputs; }

private:
    StateWords<Part>& m_w;
};

} // namespace kivobench
