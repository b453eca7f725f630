#pragma once

#include "lib/boardlink/SerialBoardPort.h"

namespace kivolingo {

// The board port with KivoLingo's line settings: 8 data bits, no parity check, errors shown in a dialog.
class SerialBoardPort final : public boardlink::SerialBoardPort {
public:
    SerialBoardPort();
    bool open(int port, int baudrate) override;
};

} // namespace kivolingo
