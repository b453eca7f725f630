#include "PartBehaviour.h"

#include "bench/core/parts/AllParts.h"

#include <array>

namespace kivobench {

// In the order of the kinds' numbers; set before any code runs, so that the solver's lookups cost no guard.
constinit const std::array<const PartBehaviour*, kPartKinds> kPartBehaviours{
    &kAndGate,
    &kNandGate,
    &kOrGate,
    &kNorGate,
    &kInverter,
    &kXorGate,
    &kXnorGate,
    &kFiveVolt,
    &kGround,
    &kSevenSegment,
    &kLed,
    &kKeypad,
    &kElectronicSwitch,
    &kProcessor,
    &kLcdModule,
    &kSerialToParallel,
    &kResistorUpright,
    &kResistorLying,
    &kConverter,
    &kAsyncLink,
    &kLogicState,
    &kPushButton,
    &kLogicAnalyser,
    &kSquareWave,
    &kDecoder,
    &kSevenSegmentResistors,
    &kPullUp,
    &kPullDown,
    &kSerialEeprom,
    &kMultiSevenSegment,
    &kStepper,
    &kDotMatrix,
    &kMaze,
    &kPortInterface,
};

} // namespace kivobench
