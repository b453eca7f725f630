#pragma once

#include "bench/core/AsyncLinkModel.h"
#include "bench/core/ConverterModel.h"
#include "bench/core/LogicAnalyserModel.h"
#include "bench/core/MazeGame.h"
#include "bench/core/SerialEepromModel.h"

namespace kivobench {

// The models of the single parts that keep more than their state words: timers, lamps, texts and pictures.
struct PartModels {
    SerialEepromModel serialEeprom;
    ConverterModel converter;
    AsyncLinkModel async;
    LogicAnalyserModel analyser;
    MazeGame maze;
};

} // namespace kivobench
