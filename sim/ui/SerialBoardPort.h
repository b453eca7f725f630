#pragma once

#include "lib/boardlink/SerialBoardPort.h"

#include <memory>

namespace kivosim {

// The board port set up as KivoSim's serial line.
std::unique_ptr<boardlink::SerialBoardPort> makeSerialBoardPort();

} // namespace kivosim
