#include "PartBehaviour.h"

#include "bench/core/parts/AllParts.h"

#include <array>

namespace kivobench {

const PartBehaviour& partBehaviour(PartKind kind)
{
    // In the order of the kinds' numbers.
    static const std::array<const PartBehaviour*, kPartKinds> table{
        &andGatePart(),
        &nandGatePart(),
        &orGatePart(),
        &norGatePart(),
        &inverterPart(),
        &xorGatePart(),
        &xnorGatePart(),
        &fiveVoltPart(),
        &groundPart(),
        &sevenSegmentPart(),
        &ledPart(),
        &keypadPart(),
        &electronicSwitchPart(),
        &processorPart(),
        &lcdModulePart(),
        &serialToParallelPart(),
        &resistorUprightPart(),
        &resistorLyingPart(),
        &converterPart(),
        &asyncLinkPart(),
        &logicStatePart(),
        &pushButtonPart(),
        &logicAnalyserPart(),
        &squareWavePart(),
        &decoderPart(),
        &sevenSegmentResistorsPart(),
        &pullUpPart(),
        &pullDownPart(),
        &serialEepromPart(),
        &multiSevenSegmentPart(),
        &stepperPart(),
        &dotMatrixPart(),
        &mazePart(),
        &portInterfacePart(),
    };
    return *table[static_cast<std::size_t>(kind)];
}

} // namespace kivobench
