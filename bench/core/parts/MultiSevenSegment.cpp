/*
 * Describes a four-digit display with twelve pins, none of them an output, drawn with all segments
 * unlit and two dots for the colon.
 */
#include "bench/core/PartPictures.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kMultiSevenSegment{
    .kind = PartKind::MultiSevenSegment,
    .info =
        [] {
            PartInfo info =
                catalogueEntry("ml7sbSB", "Multi Seven Segment", "Display", "clock", "clockm", 150, 65, 2, 6, {}, true);
            addColumn(info, 8, 2, 6, 7);
            // A row of one pin makes the pitch irrelevant; the four pins need separate calls
            // because their gaps differ: 35, 42 and 35.
            addRow(info, 1, 23, 62, 0);
            addRow(info, 1, 58, 62, 0);
            addRow(info, 1, 100, 62, 0);
            addRow(info, 1, 135, 62, 0);
            return info;
        }(),
    .draw =
        [](platform::Raster& r, const PartInfo& info) {
            drawDisplayBody(r, info);
            for (int digit = 1; digit <= 4; ++digit) {
                // Seven segments leave out the decimal point.
                drawDigit(r, digitOffset(digit), 7);
            }
            r.fillRect(74, 19, 77, 22, platform::colours::Silver);
            r.fillRect(74, 39, 77, 42, platform::colours::Silver);
        },
};

} // namespace kivobench
