/*
 * Describes a display of five columns by seven rows that drives nothing and asks for no driver on
 * its pins; its picture shows every dot unlit.
 */
#include "bench/core/PartPictures.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kDotMatrix{
    .kind = PartKind::DotMatrix,
    .info =
        [] {
            PartInfo info =
                catalogueEntry("dotmatSB", "Dot Matrix", "Display", "dotmat", "dotmatm", 96, 124, 2, 9, {}, true);
            // The order of these calls numbers the pins: the left column becomes 1 to 7, the
            // bottom row 8 to 12.
            addColumn(info, 7, 2, 9, 14);
            addRow(info, 5, 30, 121, 14);
            return info;
        }(),
    .draw =
        [](platform::Raster& r, const PartInfo& info) {
            drawDisplayBody(r, info);
            for (int c = 0; c < 5; ++c) {
                for (int row = 0; row < 7; ++row) {
                    const PinPoint p = dotPoint(c, row);
                    r.fillRect(p.x - 2, p.y - 2, p.x + 3, p.y + 3, platform::colours::Silver);
                }
            }
        },
};

} // namespace kivobench
