/*
 * Describes a display module with no outputs, whose eleven pins must all have a driver before the
 * circuit runs.
 */
#include "bench/core/ChipPictures.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

constinit const PartBehaviour kLcdModule{
    .kind = PartKind::LcdModule,
    .info =
        [] {
            PartInfo info =
                catalogueEntry("lcdSB", "Liquid Crystal Display", "Display", "lcd", "lcdm", 289, 84, 7, 4, {}, true);
            // The pins run from x = 49 to 119.
            addRow(info, 11, 49, 81, 7);
            return info;
        }(),
    .checkedInputs = 11,
    .draw = drawLcdPicture,
};

} // namespace kivobench
