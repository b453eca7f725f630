/*
 * Runs a serial converter as a state machine in the part's State words, with the countdown in
 * m_timer. A falling select in DoMAXChip starts the count, and countDown flags its end for the
 * next pass to load the value. Falling clocks then shift it into the word dataOut reads.
 */
#include "ConverterModel.h"

#include "bench/core/ModelPins.h"

#include <algorithm>
#include <string>

namespace kivobench {
namespace {

enum Word : std::size_t { LastSelect, LastClock, Finished, Mask, DataOut, Value };
constexpr int kAllSent = -1;
constexpr int kDataOutPin = 1;

} // namespace

std::string converterVoltage(int barPosition)
{
    const int millivolts = ConverterModel::kTopPosition - barPosition;
    // Padded to four digits so the first is the volts: position 4090 leaves 5, then 0005 and
    // 0.005V.
    std::string digits = std::to_string(millivolts);
    digits.insert(0, 4 - std::min<std::size_t>(4, digits.size()), '0');
    return digits.substr(0, 1) + "." + digits.substr(1) + "V";
}

void ConverterModel::setUp(TComponentData& part)
{
    part.State = {};
    m_timer = 0;
}

SolverCode ConverterModel::DoMAXChip(CircuitSolver& solver, TComponentData& part, int barPosition, bool& outputChanged)
{
    auto& w = part.State;
    const ModelPins pins(solver, part);
    const int select = pins.logic(3);
    if (w[LastSelect] == 0 && select == 1) {
        // /CS high abandons any conversion or read-out and lets DOut go.
        w[DataOut] = levelWord(NodeLevel::Floating);
        w[Mask] = 0;
        w[Finished] = 0;
        w[LastSelect] = 1;
        m_timer = 0;
        outputChanged = true;
    } else if (w[LastSelect] == 1 && select == 0) {
        if (pins.heldByAnother(kDataOutPin)) {
            // LastSelect still reads 1 here, so the next pass meets the same falling edge and
            // tests the pin again.
            return SolverCode::ModelShort;
        }
        m_timer = kConversionCycles;
        w[LastSelect] = 0;
        w[DataOut] = levelWord(NodeLevel::DrivenLow);
        outputChanged = true;
    } else if (w[Finished] == 1) {
        w[Mask] = 4096;
        // Bit 12 is the leading 1 above the twelve value bits: position 4000 gives 95 + 4096 =
        // 4191.
        w[Value] = (kTopPosition - barPosition) + 4096;
        w[DataOut] = levelWord(NodeLevel::DrivenHigh);
        w[Finished] = 0;
        outputChanged = true;
    } else if (w[Mask] != 0) {
        const int clock = pins.logic(2);
        if (w[LastClock] == 1 && clock == 0) {
            w[LastClock] = 0;
            if (w[Mask] != kAllSent) {
                w[DataOut] =
                    (w[Value] & w[Mask]) != 0 ? levelWord(NodeLevel::DrivenHigh) : levelWord(NodeLevel::DrivenLow);
                w[Mask] /= 2;
                if (w[Mask] == 0) {
                    // The mask must stay nonzero after bit 0, or further clocks would not reach
                    // the branch that sends 0s.
                    w[Mask] = kAllSent;
                }
            } else {
                w[DataOut] = levelWord(NodeLevel::DrivenLow);
            }
            outputChanged = true;
        } else if (w[LastClock] == 0 && clock == 1) {
            w[LastClock] = 1;
        }
    }
    return SolverCode::Stable;
}

bool ConverterModel::countDown(TComponentData& part)
{
    if (m_timer > 0 && --m_timer == 0) {
        part.State[Finished] = 1;
        return true;
    }
    return false;
}

NodeLevel ConverterModel::dataOut(const TComponentData& part)
{
    return wordLevel(part.State[DataOut]);
}

} // namespace kivobench
