/*
 * Describes a sixteen-key pad with eight pins, four down the left edge and four along the bottom,
 * none of them an output. The keys are drawn first, and their markers are added once the mask
 * exists.
 */
#include "bench/core/PartPictures.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kKeypad{
    .kind = PartKind::Keypad,
    .info = catalogueEntry("kpSB", "Keypad", "Switch", "keyp", "keypm", 91, 91, 2, 4,
                           {{2, 11}, {2, 32}, {2, 53}, {2, 74}, {16, 88}, {37, 88}, {58, 88}, {79, 88}}, true),
    .solveWords = 4,
    .draw =
        [](platform::Raster& r, const PartInfo&) {
            drawBox(r, 5, 0, 90, 84, platform::colours::Gray);
            for (int row = 0; row < 4; ++row) {
                for (int column = 0; column < 4; ++column) {
                    // The offsets centre each key on its pins: row 1, column 2 starts at (51, 25),
                    // so its middle is (58, 32), level with pin 2 and above pin 7.
                    const int x = 9 + 21 * column;
                    const int y = 4 + 21 * row;
                    r.fillRect(x, y, x + 15, y + 15, kFace);
                }
            }
        },
    .finish =
        [](PartPicture& p, const PartInfo&) {
            // Each key's marker is black on the board (black in the picture and in the mask) while the key is up.
            for (int key = 0; key < 16; ++key) {
                const PinPoint at = keypadMarker(key);
                // The same square goes into both rasters, so picture and mask must keep equal
                // bounds here.
                p.picture.fillRect(at.x - 2, at.y - 2, at.x + 3, at.y + 3, platform::colours::Black);
                p.mask.fillRect(at.x - 2, at.y - 2, at.x + 3, at.y + 3, platform::colours::Black);
            }
        },
};

} // namespace kivobench
