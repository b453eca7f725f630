#pragma once

#include "bench/core/parts/PartBehaviour.h"

namespace kivobench {

// Each kind's behaviour record, one file each.
const PartBehaviour& andGatePart();
const PartBehaviour& nandGatePart();
const PartBehaviour& orGatePart();
const PartBehaviour& norGatePart();
const PartBehaviour& inverterPart();
const PartBehaviour& xorGatePart();
const PartBehaviour& xnorGatePart();
const PartBehaviour& fiveVoltPart();
const PartBehaviour& groundPart();
const PartBehaviour& sevenSegmentPart();
const PartBehaviour& ledPart();
const PartBehaviour& keypadPart();
const PartBehaviour& electronicSwitchPart();
const PartBehaviour& processorPart();
const PartBehaviour& lcdModulePart();
const PartBehaviour& serialToParallelPart();
const PartBehaviour& resistorUprightPart();
const PartBehaviour& resistorLyingPart();
const PartBehaviour& converterPart();
const PartBehaviour& asyncLinkPart();
const PartBehaviour& logicStatePart();
const PartBehaviour& pushButtonPart();
const PartBehaviour& logicAnalyserPart();
const PartBehaviour& squareWavePart();
const PartBehaviour& decoderPart();
const PartBehaviour& sevenSegmentResistorsPart();
const PartBehaviour& pullUpPart();
const PartBehaviour& pullDownPart();
const PartBehaviour& serialEepromPart();
const PartBehaviour& multiSevenSegmentPart();
const PartBehaviour& stepperPart();
const PartBehaviour& dotMatrixPart();
const PartBehaviour& mazePart();
const PartBehaviour& portInterfacePart();

} // namespace kivobench
