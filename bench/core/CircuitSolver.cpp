/*
 * Finds the level of each node a part asks about and repeats until the parts' outputs stop
 * changing. TraceNodeToPowerObject answers the basic question: it looks for a driver on the node
 * itself, then behind a resistor, then behind a closed switch. settle() runs switches, gates and
 * the single-instance parts in passes built on that question, and only afterwards the stepper, the
 * lights and the display. A memo of solved states lets callers skip this work. The scans leave
 * what they found in m_driver, which the next scan may overwrite, so its level must be read at
 * once.
 */
#include "CircuitSolver.h"

#include "bench/core/PartState.h"
#include "bench/core/StepperModel.h"
#include "bench/core/parts/PartBehaviour.h"
#include "bench/core/parts/ProcessorPins.h"

#include <optional>

namespace kivobench {
namespace {

constexpr int kMaxPasses = 10;
constexpr std::uint8_t kPullUpsOff = 0x80; // OPTION's RBPU

// Only two driven levels make a short. A pulled level on either side has a resistor in the way and
// does not count.
bool isHighLow(NodeLevel a, NodeLevel b)
{
    return (a == NodeLevel::DrivenHigh && b == NodeLevel::DrivenLow) ||
           (a == NodeLevel::DrivenLow && b == NodeLevel::DrivenHigh);
}

} // namespace

// Reduces a level to what a logic input sees, with driven and pulled alike. 5 stands for neither,
// so callers must compare with 0 and 1 explicitly: a test for "not 0" takes a floating pin as
// high.
int VoltState(NodeLevel level)
{
    switch (level) {
    case NodeLevel::DrivenHigh:
    case NodeLevel::PulledHigh:
        return 1;
    case NodeLevel::DrivenLow:
    case NodeLevel::PulledLow:
        return 0;
    default:
        return 5;
    }
}

std::string solverMessage(SolverCode code)
{
    switch (code) {
    case SolverCode::ModelShort:
        return "Short Circuit condition exists.";
    case SolverCode::LedOverload:
        return "LED will be damaged by excess voltage.";
    case SolverCode::Feedback:
        return "Possible feedback condition. Cannot find a solution.";
    case SolverCode::PicPinsShorted:
        return "Some PIC pins are trying to drive each other or a power source.";
    case SolverCode::SwitchShort:
        return "Short circuit through switch contact.";
    default:
        return {};
    }
}

bool solverCodeSounds(SolverCode code)
{
    // Of the codes that have a message, Feedback is the one left out here.
    return code == SolverCode::ModelShort || code == SolverCode::LedOverload || code == SolverCode::PicPinsShorted ||
           code == SolverCode::SwitchShort;
}

int CircuitSolver::pinNode(int slot, int pin) const
{
    return m_board.circuit.component(slot).PinNode[static_cast<std::size_t>(pin)];
}

int CircuitSolver::ComOutPinData(PartKind kind, int pin) const
{
    return drivesNow(partBehaviour(kind), pin);
}

// outputPins has one bit for each pin number, so pin 3 is tested with bit 3. A part without a
// drives function drives its output pins at all times; with one, the board's present state
// decides, as for a pin that can turn from output to input.
bool CircuitSolver::drivesNow(const PartBehaviour& behaviour, int pin) const
{
    if (pin < 0 || pin > kMaxPins || ((behaviour.outputPins >> pin) & 1) == 0) {
        return false;
    }
    return !behaviour.drives || behaviour.drives(m_board, pin);
}

NodeLevel CircuitSolver::driverLevel(const PartBehaviour& behaviour, const TComponentData& part, int pin) const
{
    return behaviour.level ? behaviour.level(m_board, part, pin) : OutputState(part).output();
}

// Looks for a member of the node that drives it now, and records the first one in joining order in
// m_driver. The caller's own pin is left out, or an output would find itself. The match is by kind
// and pin number, not by slot; pin 0 leaves nothing out.
bool CircuitSolver::ScanForPowerComponentOnNode(int node, PartKind kind, int pin)
{
    const TNodeData& n = m_board.node(node);
    for (int member = 0; member < n.members(); ++member) {
        const int slot = n.slotOf(member);
        const int memberPin = n.pinOf(member);
        const TComponentData& part = m_board.circuit.component(slot);
        const PartKind memberKind = part.Kind;
        if (pin != 0 && memberKind == kind && memberPin == pin) {
            continue;
        }
        const PartBehaviour& behaviour = partBehaviour(memberKind);
        if (!drivesNow(behaviour, memberPin)) {
            continue;
        }
        m_driver = {memberKind, memberPin, driverLevel(behaviour, part, memberPin)};
        return true;
    }
    return false;
}

// Valid only directly after a scan that found a driver. The two supplies have a fixed level by
// kind; for other parts the level recorded by the scan counts.
NodeLevel CircuitSolver::drivenLevel() const
{
    return m_driver.kind == PartKind::FiveVolt ? NodeLevel::DrivenHigh
           : m_driver.kind == PartKind::Ground ? NodeLevel::DrivenLow
                                               : m_driver.level;
}

// The same finding seen through a resistor. The kind is tested first because pull-ups and
// pull-downs set only the kind and leave an older level in m_driver. For other drivers, taking 2
// from the level's word turns driven into pulled.
NodeLevel CircuitSolver::pulledLevel() const
{
    return m_driver.kind == PartKind::FiveVolt ? NodeLevel::PulledHigh
           : m_driver.kind == PartKind::Ground ? NodeLevel::PulledLow
                                               : wordLevel(levelWord(m_driver.level) - 2);
}

// Tells whether something pulls the node through a resistor, and leaves the source in m_driver for
// pulledLevel(). A processor input with its pull-up on, a PullUp or a PullDown on the node itself
// settles it at once; a plain resistor needs a driver on its other end.
bool CircuitSolver::ScanForResistorToPowerObject(int node)
{
    const TNodeData& n = m_board.node(node);
    int far = -1;
    for (int member = 0; member < n.members(); ++member) {
        const int slot = n.slotOf(member);
        const int pin = n.pinOf(member);
        const PartKind kind = m_board.circuit.component(slot).Kind;
        // Pins 6 to 13 are port B bits 0 to 7. Their pull-ups work only while RBPU is clear, and
        // only on pins set as inputs.
        if (kind == PartKind::Processor && pin >= 6 && !(m_board.ports.OPTION & kPullUpsOff) &&
            portBitSet(m_board.ports.TRISB, pin - 6)) {
            m_driver.kind = PartKind::FiveVolt;
            return true;
        }
        if (kind == PartKind::ResistorUpright || kind == PartKind::ResistorLying) {
            const int other = pin == 1 ? 2 : 1;
            const int otherNode = pinNode(slot, other);
            if (otherNode >= 0) {
                if (ScanForPowerComponentOnNode(otherNode, kind, other)) {
                    return true;
                }
                // No driver stands directly behind this resistor, so its far node is kept for the
                // switch scan below. With several such resistors, the last one is followed.
                far = otherNode;
            }
        } else if (kind == PartKind::PullUp || kind == PartKind::PullDown) {
            m_driver.kind = kind == PartKind::PullUp ? PartKind::FiveVolt : PartKind::Ground;
            return true;
        }
    }
    // The two scans call each other, and these flags end that after one turn. A path may thus hold
    // one resistor and one switch, in either order, but the search cannot run round a loop of
    // them.
    if (far < 0 || m_inSwitchPath) {
        return false;
    }
    m_inResistorPath = true;
    const int throughSwitch = ScanForSwitchToPowerObject(far);
    m_inResistorPath = false;
    // While m_inResistorPath is set, the switch scan gives only 0 or 1, so 1 means a driver behind
    // both the resistor and the switch.
    return throughSwitch == 1;
}

// Looks past a closed contact on the node. 1 means a driver on the far side, so the level is as
// strong as without the switch; 2 means the far side is only pulled; 0 means no level was found.
// For 1 and 2 the source is in m_driver.
int CircuitSolver::ScanForSwitchToPowerObject(int node)
{
    const TNodeData& n = m_board.node(node);
    for (int member = 0; member < n.members(); ++member) {
        const int slot = n.slotOf(member);
        const int pin = n.pinOf(member);
        const TComponentData& part = m_board.circuit.component(slot);
        int farPin = 0;
        if (part.Kind == PartKind::Keypad) {
            const KeypadState keypad(part);
            const int row = keypad.rowPin();
            const int column = keypad.columnPin();
            if (!keypad.keyHeld() || pinNode(slot, row) < 0 || pinNode(slot, column) < 0) {
                return 0;
            }
            // A held key joins just one row pin to one column pin, so the keypad's other pins lead
            // nowhere and the search goes on with the next member.
            if (pin != row && pin != column) {
                continue;
            }
            farPin = pin == row ? column : row;
        } else if (part.Kind == PartKind::ElectronicSwitch) {
            // Pin 1 is the control input. The contact lies between pins 2 and 3, so there is no
            // path from pin 1 to either.
            if (!SwitchState(part).closed() || pin == 1) {
                return 0;
            }
            farPin = pin == 2 ? 3 : 2;
        } else if (part.Kind == PartKind::PushButton) {
            if (!SwitchState(part).closed()) {
                return 0;
            }
            farPin = pin == 1 ? 2 : 1;
        } else {
            continue;
        }
        const int farNode = pinNode(slot, farPin);
        if (farNode >= 0 && ScanForPowerComponentOnNode(farNode, part.Kind, farPin)) {
            return 1;
        }
        if (farNode < 0 || m_inResistorPath) {
            return 0;
        }
        m_inSwitchPath = true;
        const bool pulled = ScanForResistorToPowerObject(farNode);
        m_inSwitchPath = false;
        return pulled ? 2 : 0;
    }
    return 0;
}

// Gives the level of a node as seen from one pin, whose kind and number are passed so that the pin
// does not count as its own driver. An unwired pin has node -1 and reads Floating. A driver on the
// node itself wins over everything behind resistors or switches.
NodeLevel CircuitSolver::TraceNodeToPowerObject(int node, PartKind kind, int pin)
{
    if (node < 0) {
        return NodeLevel::Floating;
    }
    if (ScanForPowerComponentOnNode(node, kind, pin)) {
        return drivenLevel();
    }
    // pulledLevel() must be taken here, before the switch scan, because that scan can put another
    // source in m_driver.
    const std::optional<NodeLevel> pulled =
        ScanForResistorToPowerObject(node) ? std::optional<NodeLevel>(pulledLevel()) : std::nullopt;
    const int throughSwitch = ScanForSwitchToPowerObject(node);
    std::optional<NodeLevel> level = throughSwitch == 1   ? std::optional<NodeLevel>(drivenLevel())
                                     : throughSwitch == 2 ? std::optional<NodeLevel>(pulledLevel())
                                                          : std::nullopt;
    // With a level from both paths, the greater NodeLevel value wins. If they are equal, the
    // choice makes no difference.
    if (pulled && (!level || *pulled >= *level)) {
        level = pulled;
    }
    return level.value_or(NodeLevel::Floating);
}

SolverCode CircuitSolver::CheckPICOutputPinsForShorts()
{
    const int slot = m_board.partSlots.ProcessorSlot;
    if (slot < 0) {
        return SolverCode::Stable;
    }
    for (int pin = 1; pin <= 13; ++pin) {
        const int tris = isPortAPin(pin) ? m_board.ports.TRISA : m_board.ports.TRISB;
        // A set TRIS bit makes the pin an input, which cannot fight another driver.
        if (portBitSet(tris, portBit(pin))) {
            continue;
        }
        const NodeLevel level = TraceNodeToPowerObject(pinNode(slot, pin), PartKind::Processor, pin);
        // The pin's own latch plays no part: an outside driver on an output pin is reported even
        // if both hold the same level. Pin 5 is open-drain and never drives high, so being held
        // low from outside is allowed there.
        if (level == NodeLevel::DrivenHigh || (level == NodeLevel::DrivenLow && pin != 5)) {
            return SolverCode::PicPinsShorted;
        }
    }
    return SolverCode::Stable;
}

// Brings the processor's input pins up to date and tells whether a port's value changed. Known
// levels come from the memo; otherwise the pins are traced and the result stored for next time.
bool CircuitSolver::SetPICInputLatchData()
{
    if (m_board.partSlots.ProcessorSlot < 0) {
        return false;
    }
    if (const InputLevels* known = m_memo.recallInputs()) {
        return takeInputs(*known);
    }
    const InputLevels levels = inputLevels();
    m_memo.storeInputs(levels);
    return takeInputs(levels);
}

bool CircuitSolver::takeInputs(const InputLevels& levels)
{
    ProcessorPorts& ports = m_board.ports;
    const std::uint8_t oldA = ports.PortAPins;
    const std::uint8_t oldB = ports.PortBPins;
    levels.applyTo(ports);
    // The old values are read before applyTo overwrites them. Comparing whole ports reports a
    // change even if just one bit differs.
    return ports.PortAPins != oldA || ports.PortBPins != oldB;
}

// Traces the pins the processor reads from outside and collects the result as masks, without
// touching the ports. A bit cleared in a keep mask takes its value from the set mask; a bit left
// in it holds the pin's former value.
InputLevels CircuitSolver::inputLevels()
{
    const int slot = m_board.partSlots.ProcessorSlot;
    const ProcessorPorts& ports = m_board.ports;
    InputLevels levels;
    for (int pin = 1; pin <= 13; ++pin) {
        const bool portA = isPortAPin(pin);
        const int bit = portBit(pin);
        const bool input = portBitSet(portA ? ports.TRISA : ports.TRISB, bit);
        // With a 1 in its latch, the open-drain pin lets go of the line even when set as an
        // output, so its level comes from the circuit.
        const bool openDrainOff = pin == 5 && !input && portBitSet(ports.PORTA, 4);
        if (!input && !openDrainOff) {
            continue;
        }
        const int v = VoltState(TraceNodeToPowerObject(pinNode(slot, pin), PartKind::Processor, pin));
        std::optional<bool> high;
        if (openDrainOff) {
            // A released open-drain pin reads high unless something holds it low, so floating (5)
            // counts as high here.
            high = v != 0;
        } else if (v != 5) {
            // A floating input without a pull-up gets no value, so its bit stays in the keep mask.
            high = v == 1;
        } else if (!portA && !(ports.OPTION & kPullUpsOff)) {
            // This serves port B pins without a wire, which trace as Floating because they have no
            // node. On a node, the resistor scan already finds the pull-up.
            high = true;
        }
        if (high) {
            const auto mask = static_cast<std::uint8_t>(1 << bit);
            std::uint8_t& keep = portA ? levels.keepA : levels.keepB;
            std::uint8_t& set = portA ? levels.setA : levels.setB;
            keep = static_cast<std::uint8_t>(keep & ~mask);
            set = static_cast<std::uint8_t>(*high ? set | mask : set);
        }
    }
    return levels;
}

// Moves the electronic switches to match their control pins and takes in button and key changes.
// Each change sets m_outputChanged, since levels traced earlier in the pass may no longer hold.
SolverCode CircuitSolver::SwitchController()
{
    Circuit& circuit = m_board.circuit;
    for (int slot = 0; slot < circuit.ComponentTotal(); ++slot) {
        TComponentData& part = circuit.component(slot);
        const SwitchState contacts(part);
        if (part.Kind == PartKind::ElectronicSwitch) {
            const int control = VoltState(TraceNodeToPowerObject(pinNode(slot, 1), PartKind::ElectronicSwitch, 1));
            // A floating control pin gives 5, matches neither branch and leaves the contact as it
            // is.
            if (control == 0 && contacts.closed()) {
                contacts.setClosed(false);
                m_outputChanged = true;
            } else if (control == 1 && !contacts.closed()) {
                // Both sides are traced while the contact is still open, so each shows its own
                // level. On a short the contact is not closed.
                if (isHighLow(TraceNodeToPowerObject(pinNode(slot, 2), PartKind::ElectronicSwitch, 2),
                              TraceNodeToPowerObject(pinNode(slot, 3), PartKind::ElectronicSwitch, 3))) {
                    return SolverCode::SwitchShort;
                }
                contacts.setClosed(true);
                m_outputChanged = true;
            }
        } else if (part.Kind == PartKind::PushButton && contacts.changed()) {
            // Clearing the mark first makes a press count once; otherwise each pass would report a
            // change and the circuit would never settle.
            contacts.clearChanged();
            if (contacts.closed() &&
                isHighLow(TraceNodeToPowerObject(pinNode(slot, 1), PartKind::ElectronicSwitch, 1),
                          TraceNodeToPowerObject(pinNode(slot, 2), PartKind::ElectronicSwitch, 2))) {
                return SolverCode::SwitchShort;
            }
            m_outputChanged = true;
        } else if (const KeypadState keypad(part); part.Kind == PartKind::Keypad && keypad.changed()) {
            keypad.clearChanged();
            const int row = keypad.rowPin();
            const int column = keypad.columnPin();
            // A released key has also changed the circuit, but it joins nothing, so the short test
            // is for a held key only.
            if (keypad.keyHeld() &&
                isHighLow(TraceNodeToPowerObject(pinNode(slot, row), PartKind::ElectronicSwitch, row),
                          TraceNodeToPowerObject(pinNode(slot, column), PartKind::ElectronicSwitch, column))) {
                return SolverCode::SwitchShort;
            }
            m_outputChanged = true;
        }
    }
    return SolverCode::Stable;
}

// Works out the gates in slot order and stores each output at once, so a gate in a later slot can
// see it in the same pass. A gate in an earlier slot sees it in the next pass, which the change
// flag brings about.
void CircuitSolver::GatesController()
{
    Circuit& circuit = m_board.circuit;
    for (int slot = 0; slot < circuit.ComponentTotal(); ++slot) {
        TComponentData& part = circuit.component(slot);
        const PartBehaviour& behaviour = partBehaviour(part.Kind);
        if (!behaviour.gate) {
            continue;
        }
        const OutputState gate(part);
        const NodeLevel old = gate.output();
        // The gate function gets 0, 1 or 5 for each input, so it must cope with a floating one. An
        // inverter has a single input and gets 0 as the second.
        const int a = VoltState(TraceNodeToPowerObject(pinNode(slot, 1), part.Kind, 1));
        const int b =
            part.Kind == PartKind::Inverter ? 0 : VoltState(TraceNodeToPowerObject(pinNode(slot, 2), part.Kind, 2));
        const NodeLevel output = behaviour.gate(a, b) ? NodeLevel::DrivenHigh : NodeLevel::DrivenLow;
        gate.setOutput(output);
        if (output != old) {
            m_outputChanged = true;
        }
    }
}

// Sets the lights from the settled levels. An overload ends the loop at once, so lights in later
// slots keep their former state.
SolverCode CircuitSolver::LedController()
{
    Circuit& circuit = m_board.circuit;
    for (int slot = 0; slot < circuit.ComponentTotal(); ++slot) {
        TComponentData& part = circuit.component(slot);
        if (part.Kind == PartKind::Led) {
            const LampState lamp(part);
            const NodeLevel a = TraceNodeToPowerObject(pinNode(slot, 1), PartKind::Led, 1);
            const NodeLevel k = TraceNodeToPowerObject(pinNode(slot, 2), PartKind::Led, 2);
            // Driven on both sides means no resistor in the path, which is too much for the LED.
            // It lights when exactly one side is driven and the other pulled, with the right
            // polarity.
            if (a == NodeLevel::DrivenHigh && k == NodeLevel::DrivenLow) {
                lamp.setMode(kLedOverload);
                return SolverCode::LedOverload;
            }
            const bool lit = (a == NodeLevel::PulledHigh && k == NodeLevel::DrivenLow) ||
                             (a == NodeLevel::DrivenHigh && k == NodeLevel::PulledLow);
            // An overloaded LED stays yellow until its picture is drawn again.
            if (lamp.mode() != kLedOverload) {
                lamp.setMode(lit ? kLedLit : kLedOff);
            }
        } else if (part.Kind == PartKind::SevenSegment || part.Kind == PartKind::SevenSegmentResistors) {
            if (sevenSegment(slot) != SolverCode::Stable) {
                return SolverCode::LedOverload;
            }
        } else if (part.Kind == PartKind::MultiSevenSegment) {
            for (int code = 8; code <= 11; ++code) {
                Process7Segment(slot, code);
            }
        } else if (part.Kind == PartKind::DotMatrix) {
            DoDotMatrix(slot);
        } else if (part.Kind == PartKind::LogicState) {
            ProbeState(part).show(TraceNodeToPowerObject(pinNode(slot, 1), PartKind::LogicState, 1));
        }
    }
    return SolverCode::Stable;
}

SolverCode CircuitSolver::sevenSegment(int slot)
{
    TComponentData& part = m_board.circuit.component(slot);
    const bool withResistors = part.Kind == PartKind::SevenSegmentResistors;
    const NodeLevel common = level(slot, PartKind::SevenSegment, 9);
    const LampState segments(part);
    for (int s = 0; s < 8; ++s) {
        // Without a level on the common pin no segment can light, so all eight go off, even one
        // marked as overloaded.
        if (common == NodeLevel::Floating) {
            segments.setMode(kLedOff, s);
            continue;
        }
        const NodeLevel l = level(slot, PartKind::SevenSegment, s + 1);
        // This kind has resistors of its own, so driven against driven is the lit state here and
        // not an overload.
        if (withResistors) {
            segments.setMode(l == NodeLevel::DrivenHigh && common == NodeLevel::DrivenLow ? kLedLit : kLedOff, s);
        } else if (l == NodeLevel::DrivenHigh && common == NodeLevel::DrivenLow) {
            segments.setMode(kLedOverload, s);
            return SolverCode::LedOverload;
        } else if (segments.mode(s) != kLedOverload) {
            const bool lit = (l == NodeLevel::PulledHigh && common == NodeLevel::DrivenLow) ||
                             (l == NodeLevel::DrivenHigh && common == NodeLevel::PulledLow);
            segments.setMode(lit ? kLedLit : kLedOff, s);
        }
    }
    return SolverCode::Stable;
}

// Handles one digit of the multi display: code 8 to 11 is the digit, code + 1 its common pin, and
// the segment pins are shared by all digits. Code 9 also serves the colon, on pin 8. For code 10
// and segment 3 the common pin is 11 and the entry 7 * 2 + 3 = 17.
void CircuitSolver::Process7Segment(int slot, int code)
{
    const NodeLevel common = level(slot, PartKind::MultiSevenSegment, code + 1);
    const int segments = code == 9 ? 8 : 7;
    for (int s = 0; s < segments; ++s) {
        const bool lit =
            common == NodeLevel::DrivenLow && level(slot, PartKind::MultiSevenSegment, s + 1) == NodeLevel::DrivenHigh;
        const std::size_t entry = code == 9 && s == 7 ? 28 : static_cast<std::size_t>(7 * (code - 8) + s);
        m_board.multiSegmentState[entry] = lit ? 1 : 0;
    }
}

// Rows are pins 1 to 7 and columns pins 8 to 12. The rows are traced once, as they are the same
// for each column. A dot needs its row driven high and its column driven low; column 2, row 3 is
// entry 17.
void CircuitSolver::DoDotMatrix(int slot)
{
    std::array<NodeLevel, 7> rows{};
    for (int r = 0; r < 7; ++r) {
        rows[static_cast<std::size_t>(r)] = level(slot, PartKind::DotMatrix, r + 1);
    }
    for (int c = 0; c < 5; ++c) {
        const bool driven = level(slot, PartKind::DotMatrix, 8 + c) == NodeLevel::DrivenLow;
        for (int r = 0; r < 7; ++r) {
            m_board.dotMatrixState[static_cast<std::size_t>(7 * c + r)] =
                driven && rows[static_cast<std::size_t>(r)] == NodeLevel::DrivenHigh ? 1 : 0;
        }
    }
}

void CircuitSolver::DoBCD7SEG()
{
    static constexpr std::array<int, 10> kDigits{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7C, 0x07, 0x7F, 0x67};
    const int slot = m_board.partSlots.DecoderSlot;
    const DecoderState decoder(m_board.circuit.component(slot));
    // The order of the tests is the priority of the control pins: pin 5 low turns all seven
    // segments on, pin 7 low turns them off, and the inputs count only after both. With pin 6 high
    // nothing is written, so the last outputs stay.
    if (logic(slot, PartKind::Decoder, 5) == 0) {
        decoder.setOutputs(127);
    } else if (logic(slot, PartKind::Decoder, 7) == 0) {
        decoder.setOutputs(0);
    } else if (logic(slot, PartKind::Decoder, 6) != 1) {
        // A floating input counts 5, which takes the value past the digits.
        const int v = logic(slot, PartKind::Decoder, 1) + 2 * logic(slot, PartKind::Decoder, 2) +
                      4 * logic(slot, PartKind::Decoder, 3) + 8 * logic(slot, PartKind::Decoder, 4);
        decoder.setOutputs(v >= 0 && v <= 9 ? kDigits[static_cast<std::size_t>(v)] : 0);
    }
}

void CircuitSolver::StoPConverter()
{
    const int slot = m_board.partSlots.SerialToParallelSlot;
    const ShiftRegisterState shift(m_board.circuit.component(slot));
    // Pin 4 low clears the outputs whatever the clock does, and the stored clock level is left
    // alone.
    if (logic(slot, PartKind::SerialToParallel, 4) == 0) {
        shift.setOutputs(0);
        return;
    }
    const int clock = logic(slot, PartKind::SerialToParallel, 1);
    // A shift needs a stored 0 followed by a 1. Storing the 1 keeps further passes from shifting
    // again on the same edge. A floating clock (5) matches neither branch, so the stored level
    // waits for a real one.
    if (shift.lastClock() == 0 && clock == 1) {
        m_outputChanged = true;
        shift.setLastClock(1);
        const int bit =
            logic(slot, PartKind::SerialToParallel, 2) == 1 && logic(slot, PartKind::SerialToParallel, 3) == 1 ? 1 : 0;
        // The outputs move up one place, the top bit drops out and the new bit enters at the
        // bottom: 0x81 with a 1 coming in becomes 0x03.
        shift.setOutputs(((shift.outputs() * 2) & 0xFF) | bit);
    } else if (shift.lastClock() == 1 && clock == 0) {
        shift.setLastClock(0);
    }
}

SolverCode CircuitSolver::AnalyzeCircuit()
{
    if (m_memo.recallSettled()) {
        return SolverCode::Stable;
    }
    const SolverCode code = settle();
    m_memo.storeSettled(code);
    return code;
}

// Answers from the memo if it can, with whether the input pins changed. An empty result means that
// the state is not known and the caller must settle the circuit itself, which is not the same as
// false.
std::optional<bool> CircuitSolver::recallSettleAndReadInputs(bool partsAsLeft)
{
    if (m_board.circuit.WireCount() == 0) {
        m_board.ports.TrisChanged = false; // nothing to settle
        return SetPICInputLatchData();
    }
    const std::optional<SolveMemo::Settled> known = m_memo.recallSettled(partsAsLeft);
    if (!known) {
        return std::nullopt;
    }
    m_board.ports.TrisChanged = false;
    // A state stored by AnalyzeCircuit comes without input levels, so these may still have to be
    // worked out.
    return known->inputs ? takeInputs(*known->inputs) : SetPICInputLatchData();
}

// Settles the circuit and then reads the processor's inputs, in that order because the pins depend
// on the settled outputs. On any code but Stable the inputs are not read and inputsChanged stays
// false.
SolverCode CircuitSolver::settleAndReadInputs(bool& inputsChanged)
{
    inputsChanged = false;
    if (const std::optional<bool> known = recallSettleAndReadInputs()) {
        inputsChanged = *known;
        return SolverCode::Stable;
    }
    const SolverCode code = settle();
    // TrisChanged is not cleared on this path, so the next settle checks the output pins for
    // shorts again.
    if (code != SolverCode::Stable) {
        m_memo.storeSettled(code);
        return code;
    }
    m_board.ports.TrisChanged = false;
    // Without the processor on the board its pins stay as they are.
    const InputLevels levels = m_board.partSlots.ProcessorSlot >= 0 ? inputLevels() : InputLevels{};
    m_memo.storeSettled(code, &levels);
    inputsChanged = takeInputs(levels);
    return code;
}

// Runs passes until one of them changes nothing. The first error ends the work, except one from
// the lights, after which the display is still updated.
SolverCode CircuitSolver::settle()
{
    const PartSlots& slots = m_board.partSlots;
    // The directions decide which pins are outputs, so this check is made only after a TRIS write.
    if (m_board.ports.TrisChanged) {
        if (const SolverCode code = CheckPICOutputPinsForShorts(); code != SolverCode::Stable) {
            return code;
        }
    }
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        // Cleared for each pass, so after the loop the flag tells about the last pass alone.
        m_outputChanged = false;
        if (const SolverCode code = SwitchController(); code != SolverCode::Stable) {
            return code;
        }
        GatesController();
        if (m_board.partSlots.SerialToParallelSlot >= 0) {
            StoPConverter();
        }
        if (const SolverCode code = singlePartModels(); code != SolverCode::Stable) {
            return code;
        }
        if (!m_outputChanged) {
            break;
        }
    }
    // Still changing in the tenth pass, as with an inverter that feeds its own input and flips
    // each time.
    if (m_outputChanged) {
        return SolverCode::Feedback;
    }
    // From here on each part runs once, on settled levels, so levels that exist only between
    // passes reach neither the stepper nor the lights or the display.
    if (slots.StepperSlot >= 0) {
        StepperModel::StepperController(*this, part(slots.StepperSlot), m_board.options);
    }
    const SolverCode code = LedController();
    UpdateLCDDisplay();
    return code;
}

// Runs the parts of which the board has at most one; a slot of -1 means the part is absent. The
// converter, the asynchronous part and the maze are handed m_outputChanged, the flag that asks for
// another pass. An error code skips the models after it.
SolverCode CircuitSolver::singlePartModels()
{
    const PartSlots& slots = m_board.partSlots;
    PartModels& models = m_board.models;
    if (slots.ConverterSlot >= 0) {
        if (const SolverCode code =
                models.converter.DoMAXChip(*this, part(slots.ConverterSlot), m_board.converterBar, m_outputChanged);
            code != SolverCode::Stable) {
            return code;
        }
    }
    if (slots.AsyncSlot >= 0) {
        if (const SolverCode code =
                models.async.AsynchronousTransfer(*this, part(slots.AsyncSlot), m_board.options, m_outputChanged);
            code != SolverCode::Stable) {
            return code;
        }
    }
    if (slots.DecoderSlot >= 0) {
        DoBCD7SEG();
    }
    if (slots.SerialEepromSlot >= 0) {
        if (const SolverCode code = models.serialEeprom.DOSerialEeprom(*this, part(slots.SerialEepromSlot),
                                                                       m_board.options.serialEepromCells);
            code != SolverCode::Stable) {
            return code;
        }
    }
    if (slots.MazeSlot >= 0) {
        models.maze.step(*this, part(slots.MazeSlot), m_board.initialisingCircuit, m_outputChanged);
    }
    return SolverCode::Stable;
}

void CircuitSolver::UpdateLCDDisplay()
{
    const int slot = m_board.partSlots.LcdSlot;
    if (slot < 0) {
        return;
    }
    // Pins 1 to 3 are the control lines and pins 4 to 11 the data lines, so data entry 0 comes
    // from pin 4. The display gets the whole bus at once, together with the part's first state
    // word.
    LcdBus bus;
    bus.rs = logic(slot, PartKind::LcdModule, 1);
    bus.rw = logic(slot, PartKind::LcdModule, 2);
    bus.e = logic(slot, PartKind::LcdModule, 3);
    for (int n = 0; n < 8; ++n) {
        bus.data[static_cast<std::size_t>(n)] = logic(slot, PartKind::LcdModule, 4 + n);
    }
    m_board.lcd.UpdateLCDDisplay(bus, m_board.circuit.component(slot).State[0]);
}

} // namespace kivobench
