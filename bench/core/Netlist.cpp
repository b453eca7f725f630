/*
 * Turns the board's wires into electrical nodes, checks them and sets the parts up for a run.
 * SetUpSchematicData() leads through the steps: remove duplicate wires, gather connected pins into
 * nodes, give the pins their node index, look for joined power parts, start the parts, then test
 * outputs and inputs. The order matters, because starting the parts and testing the inputs both
 * look nodes up through PinNode, which is filled from the finished node list. A failed step shows
 * its message and ends the set-up with false.
 */
#include "Netlist.h"

#include "bench/core/PartState.h"
#include "bench/core/SquareWaveModel.h"
#include "bench/core/StepperModel.h"
#include "platform/core/Messages.h"
#include "platform/core/Random.h"

namespace kivobench {
namespace {

// "Randomise": each cell 0 to 254.
void randomiseCells(SerialEepromModel::Cells& cells)
{
    for (int& cell : cells) {
        cell = platform::Random::program().below(255);
    }
}

void fail(const std::string& text)
{
    platform::showMessage(text, platform::MessageType::Error);
}

bool sameEnd(int slotA, int pinA, int slotB, int pinB)
{
    return slotA == slotB && pinA == pinB;
}

bool hasMember(const TNodeData& node, int slot, int pin)
{
    for (int member = 0; member < node.members(); ++member) {
        if (sameEnd(node.slotOf(member), node.pinOf(member), slot, pin)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Two wires are duplicates when they join the same two pins in either direction: slot 1 pin 2 to
// slot 3 pin 1 equals slot 3 pin 1 to slot 1 pin 2. The earlier wire of such a pair stays.
void Netlist::CheckForDuplicateWires()
{
    Circuit& circuit = m_board.circuit;
    for (int later = 1; later < circuit.WireCount();) {
        const TWiringData& w = circuit.wire(later);
        bool duplicate = false;
        for (int earlier = 0; earlier < later && !duplicate; ++earlier) {
            const TWiringData& e = circuit.wire(earlier);
            duplicate = (sameEnd(w.FromComponent, w.FromPin, e.FromComponent, e.FromPin) &&
                         sameEnd(w.ToComponent, w.ToPin, e.ToComponent, e.ToPin)) ||
                        (sameEnd(w.FromComponent, w.FromPin, e.ToComponent, e.ToPin) &&
                         sameEnd(w.ToComponent, w.ToPin, e.FromComponent, e.FromPin));
        }
        if (duplicate) {
            // The index is not advanced here, so that the wire now standing at this place is
            // tested as well.
            circuit.deleteWire(later);
        } else {
            ++later;
        }
    }
}

// False means that the node is full and the pin is new to it. The membership test comes first, so
// a full node still accepts a pin it already holds.
bool Netlist::addMember(TNodeData& node, int slot, int pin)
{
    // A ring of wires meets a pin that is already a member: it joins nothing new.
    if (hasMember(node, slot, pin)) {
        return true;
    }
    if (node.members() == kMaxNodeMembers) {
        return false;
    }
    // Slot and pin lie side by side and Used counts both entries, so the third member goes into
    // entries 4 and 5.
    node.Members[static_cast<std::size_t>(node.Used)] = slot;
    node.Members[static_cast<std::size_t>(node.Used + 1)] = pin;
    node.Used += 2;
    return true;
}

// Adds the far end of each free wire that touches the given member, and marks the wire as taken.
// Returns -1 when all fitted, otherwise the slot of the member being scanned, not that of the pin
// that found no room.
int Netlist::ScanWiringListForMatch(int nodeIndex, int member, std::array<bool, kWireSlots>& taken)
{
    TNodeData& node = m_board.nodes[static_cast<std::size_t>(nodeIndex)];
    const int slot = node.slotOf(member);
    const int pin = node.pinOf(member);
    const Circuit& circuit = m_board.circuit;
    for (int i = 0; i < circuit.WireCount(); ++i) {
        const TWiringData& w = circuit.wire(i);
        if (taken[static_cast<std::size_t>(i)]) {
            continue;
        }
        const bool fromMatches = sameEnd(w.FromComponent, w.FromPin, slot, pin);
        const bool toMatches = sameEnd(w.ToComponent, w.ToPin, slot, pin);
        if (!fromMatches && !toMatches) {
            continue;
        }
        const bool added =
            fromMatches ? addMember(node, w.ToComponent, w.ToPin) : addMember(node, w.FromComponent, w.FromPin);
        if (!added) {
            return slot;
        }
        taken[static_cast<std::size_t>(i)] = true;
    }
    return -1;
}

// Grows one node at a time from its first wire until no free wire touches it, then starts the next
// node from the first wire left over. With wires A-B, C-D and B-E, node 0 starts as A and B and
// gains E, and C-D becomes node 1. A pin therefore never ends up in two nodes.
bool Netlist::CreateNodeData()
{
    m_board.nodes.fill(TNodeData{});
    const Circuit& circuit = m_board.circuit;
    if (circuit.WireCount() == 0) {
        return true;
    }
    std::array<bool, kWireSlots> taken{};
    const auto startNode = [&](int nodeIndex, int wireIndex) {
        const TWiringData& w = circuit.wire(wireIndex);
        TNodeData& node = m_board.nodes[static_cast<std::size_t>(nodeIndex)];
        addMember(node, w.FromComponent, w.FromPin);
        addMember(node, w.ToComponent, w.ToPin);
        taken[static_cast<std::size_t>(wireIndex)] = true;
    };
    startNode(0, 0);
    for (int nodeIndex = 0;; ++nodeIndex) {
        // The member count is read anew on each turn, because the scan appends members that must
        // be scanned in their turn.
        for (int member = 0; member < m_board.node(nodeIndex).members(); ++member) {
            if (const int overflow = ScanWiringListForMatch(nodeIndex, member, taken); overflow >= 0) {
                fail("Component " + std::to_string(overflow) + " has too many connections.");
                return false;
            }
        }
        int next = -1;
        for (int i = 0; i < circuit.WireCount() && next < 0; ++i) {
            if (!taken[static_cast<std::size_t>(i)]) {
                next = i;
            }
        }
        // No free wire is left, so the nodes are complete.
        if (next < 0) {
            return true;
        }
        // The last node is in use and a wire is still free, so there is nowhere to put it.
        if (nodeIndex == kMaxNodes - 1) {
            fail("Too many node connections.");
            return false;
        }
        startNode(nodeIndex + 1, next);
    }
}

// Counts the power parts' pins on each node. Two on one node are refused whether they belong to
// different rails or to the same one.
bool Netlist::TestForPowerShorts()
{
    for (int i = 0; i < m_board.nodeCount(); ++i) {
        const TNodeData& node = m_board.node(i);
        int power = 0;
        for (int member = 0; member < node.members(); ++member) {
            const PartKind kind = m_board.circuit.component(node.slotOf(member)).Kind;
            power += kind == PartKind::FiveVolt || kind == PartKind::Ground;
        }
        if (power > 1) {
            // The sound is optional and may be unset.
            if (m_shortSound) {
                m_shortSound();
            }
            fail("A short circuit exists between power rails.");
            return false;
        }
    }
    return true;
}

// Allows at most one output or power pin a node, as ComOutPinData() tells them. The inputs are
// looked at after all nodes have passed, so a short is reported ahead of a floating input.
bool Netlist::TestForOutPutShorts()
{
    for (int i = 0; i < m_board.nodeCount(); ++i) {
        const TNodeData& node = m_board.node(i);
        int outputs = 0;
        for (int member = 0; member < node.members(); ++member) {
            outputs += m_solver.ComOutPinData(m_board.circuit.component(node.slotOf(member)).Kind, node.pinOf(member));
        }
        if (outputs > 1) {
            fail("Some IC output or power pins are shorted.");
            return false;
        }
    }
    if (TestForMissingInputs() == 1) {
        fail("Some input pins are floating.");
        return false;
    }
    return true;
}

// Returns 1 at the first checked input pin that has no node or whose node has nothing to drive it,
// and 0 when there is none. The checked inputs of a part are its pins from 1 up to the count that
// checkedInputPins() gives for its kind.
int Netlist::TestForMissingInputs()
{
    const Circuit& circuit = m_board.circuit;
    for (int slot = 0; slot < circuit.ComponentTotal(); ++slot) {
        const TComponentData& part = circuit.component(slot);
        for (int pin = 1; pin <= checkedInputPins(part.Kind); ++pin) {
            const int nodeIndex = part.PinNode[static_cast<std::size_t>(pin)];
            if (nodeIndex < 0) {
                return 1;
            }
            const TNodeData& node = m_board.node(nodeIndex);
            bool driven = false;
            for (int member = 0; member < node.members() && !driven; ++member) {
                const int memberSlot = node.slotOf(member);
                const int memberPin = node.pinOf(member);
                const PartKind kind = circuit.component(memberSlot).Kind;
                if (kind == PartKind::ResistorUpright || kind == PartKind::ResistorLying) {
                    // A resistor drives nothing by itself, so the node at its other end is
                    // searched for power: from pin 1 that is pin 2, and the other way round. An
                    // unwired far end counts as a floating input.
                    const int other = memberPin == 1 ? 2 : 1;
                    const int otherNode = circuit.component(memberSlot).PinNode[static_cast<std::size_t>(other)];
                    if (otherNode < 0) {
                        return 1;
                    }
                    driven = m_solver.ScanForPowerComponentOnNode(otherNode, kind, other);
                } else {
                    // A processor pin counts as a driver whatever its number, as do pull-ups and
                    // pull-downs.
                    driven = m_solver.ComOutPinData(kind, memberPin) || kind == PartKind::Processor ||
                             kind == PartKind::PullUp || kind == PartKind::PullDown;
                }
            }
            if (!driven) {
                return 1;
            }
        }
    }
    return 0;
}

// Notes the slot of each special part and gives its model the start state. Where two parts are of
// one kind, the later slot replaces the earlier. The caller passes ok as true; it turns false when
// a power part sits on the converter's output, and the remaining parts are then not started.
void Netlist::startParts(bool& ok)
{
    const BenchOptions& options = m_board.options;
    PartModels& models = m_board.models;
    Circuit& circuit = m_board.circuit;
    PartSlots& partSlots = m_board.partSlots;
    for (int slot = 0; slot < circuit.ComponentTotal() && ok; ++slot) {
        TComponentData& part = circuit.component(slot);
        switch (part.Kind) {
        case PartKind::Processor:
            partSlots.ProcessorSlot = slot;
            break;
        case PartKind::LcdModule:
            partSlots.LcdSlot = slot;
            break;
        case PartKind::SerialToParallel:
            partSlots.SerialToParallelSlot = slot;
            break;
        case PartKind::Converter:
            partSlots.ConverterSlot = slot;
            models.converter.setUp(part);
            // An unwired pin has node -1 and needs no check.
            if (const int node = part.PinNode[1]; node >= 0) {
                const TNodeData& n = m_board.node(node);
                for (int member = 0; member < n.members(); ++member) {
                    const PartKind kind = circuit.component(n.slotOf(member)).Kind;
                    if (kind == PartKind::FiveVolt || kind == PartKind::Ground) {
                        fail("Cannot connect a Power Component to DOut");
                        ok = false;
                        return;
                    }
                }
            }
            break;
        case PartKind::AsyncLink:
            partSlots.AsyncSlot = slot;
            models.async.setUp(part);
            break;
        case PartKind::LogicAnalyser:
            partSlots.AnalyzerSlot = slot;
            models.analyser.setUp(part, boxValue(options.logicWindow, 200));
            break;
        case PartKind::SquareWave:
            // With pin 2 unwired the square wave gets neither a slot nor a start state.
            if (part.PinNode[2] >= 0) {
                partSlots.SquareWaveSlot = slot;
                SquareWaveModel::setUp(part, boxValue(options.space, 200));
            }
            break;
        case PartKind::Decoder:
            partSlots.DecoderSlot = slot;
            DecoderState(part).setOutputs(127);
            break;
        case PartKind::SerialEeprom:
            partSlots.SerialEepromSlot = slot;
            if (options.randomiseSerialEeprom) {
                // The cells belong to the options, so the random values replace those held there.
                randomiseCells(m_board.options.serialEepromCells);
            }
            models.serialEeprom.setUp(part);
            break;
        case PartKind::Stepper:
            partSlots.StepperSlot = slot;
            StepperModel::setUp(part);
            break;
        case PartKind::Maze:
            partSlots.MazeSlot = slot;
            models.maze.setUp(part);
            break;
        default:
            break;
        }
    }
}

bool Netlist::SetUpSchematicData()
{
    // Solves are forgotten before anything changes and remembered again at the very end, so a
    // set-up that fails, or a board without wires, leaves them forgotten.
    m_solver.forgetSolves();
    m_board.partSlots = PartSlots{};
    Circuit& circuit = m_board.circuit;
    if (circuit.WireCount() == 0) {
        return true;
    }
    CheckForDuplicateWires();
    if (!CreateNodeData()) {
        return false;
    }
    // All slots are cleared, not just those in use. The -1 marks an unwired pin, which the later
    // steps recognise by a negative index, and the state words must be zeroed before startParts()
    // writes start values into them.
    for (int slot = 0; slot < kMaxParts; ++slot) {
        circuit.component(slot).PinNode.fill(-1);
        circuit.component(slot).State.fill(0);
    }
    m_board.multiSegmentState.fill(0);
    m_board.dotMatrixState.fill(0);
    for (int i = 0; i < m_board.nodeCount(); ++i) {
        const TNodeData& node = m_board.node(i);
        for (int member = 0; member < node.members(); ++member) {
            // The node list is turned round here: if node 4 holds slot 2 pin 3, then PinNode[3] of
            // component 2 becomes 4. Pins on no wire keep their -1.
            circuit.component(node.slotOf(member)).PinNode[static_cast<std::size_t>(node.pinOf(member))] = i;
        }
    }
    if (!TestForPowerShorts()) {
        return false;
    }
    bool ok = true;
    startParts(ok);
    // The output test is skipped when a part has already failed, so one message is shown and not
    // two.
    if (!ok || !TestForOutPutShorts()) {
        return false;
    }
    m_solver.rememberSolves();
    return true;
}

} // namespace kivobench
