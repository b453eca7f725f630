/*
 * Declares one shared constant record per part kind, so that code can refer to a kind's behaviour
 * without seeing its definition. A const at namespace scope is private to its source file by
 * default; the extern here, seen before the definition, gives each record the external linkage
 * that lets other files reach it.
 */
#pragma once

#include "bench/core/parts/PartBehaviour.h"

namespace kivobench {

// Each kind's behaviour record, one file each.
extern const PartBehaviour kAndGate;
extern const PartBehaviour kNandGate;
extern const PartBehaviour kOrGate;
extern const PartBehaviour kNorGate;
extern const PartBehaviour kInverter;
extern const PartBehaviour kXorGate;
extern const PartBehaviour kXnorGate;
extern const PartBehaviour kFiveVolt;
extern const PartBehaviour kGround;
extern const PartBehaviour kSevenSegment;
extern const PartBehaviour kLed;
extern const PartBehaviour kKeypad;
extern const PartBehaviour kElectronicSwitch;
extern const PartBehaviour kProcessor;
extern const PartBehaviour kLcdModule;
extern const PartBehaviour kSerialToParallel;
extern const PartBehaviour kResistorUpright;
extern const PartBehaviour kResistorLying;
extern const PartBehaviour kConverter;
extern const PartBehaviour kAsyncLink;
extern const PartBehaviour kLogicState;
extern const PartBehaviour kPushButton;
extern const PartBehaviour kLogicAnalyser;
extern const PartBehaviour kSquareWave;
extern const PartBehaviour kDecoder;
extern const PartBehaviour kSevenSegmentResistors;
extern const PartBehaviour kPullUp;
extern const PartBehaviour kPullDown;
extern const PartBehaviour kSerialEeprom;
extern const PartBehaviour kMultiSevenSegment;
extern const PartBehaviour kStepper;
extern const PartBehaviour kDotMatrix;
extern const PartBehaviour kMaze;
// A new kind needs a declaration here and exactly one definition in this namespace; if the
// definition is absent, use of the record fails only at link time.
extern const PartBehaviour kPortInterface;

} // namespace kivobench
