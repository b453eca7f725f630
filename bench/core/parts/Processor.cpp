#include "bench/core/Breadboard.h"
#include "bench/core/ChipPictures.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/ProcessorPins.h"

namespace kivobench {

constinit const PartBehaviour kProcessor{
    .kind = PartKind::Processor,
    .info =
        [] {
            // 392 pixels high where the chip of old was 400: it then fits between the tool strip at y = 56 and the
            // board's foot, and all its pins stay where they were.
            PartInfo info = catalogueEntry("PICSB", "PIC processor", "Chip", "pic", "picm", 122, 392, 0, 0, {}, true);
            addColumn(info, 5, 119, 182, 14);
            addColumn(info, 8, 119, 287, 14);
            return info;
        }(),
    .outputPins = outputPins(1, 13),
    .drives =
        [](const Breadboard& board, int pin) {
            const ProcessorPorts& ports = board.ports;
            if (pin >= 1 && pin <= 4) {
                return !portBitSet(ports.TRISA, pin - 1);
            }
            if (pin == 5) {
                return !portBitSet(ports.TRISA, 4) && !portBitSet(ports.PORTA, 4); // RA4 is open drain
            }
            return !portBitSet(ports.TRISB, pin - 6);
        },
    .level =
        [](const Breadboard& board, const TComponentData&, int pin) {
            const int latch = isPortAPin(pin) ? board.ports.PORTA : board.ports.PORTB;
            return portBitSet(latch, portBit(pin)) ? NodeLevel::DrivenHigh : NodeLevel::DrivenLow;
        },
    .draw = drawProcessorPicture,
};

} // namespace kivobench
