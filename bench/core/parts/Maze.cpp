/*
 * Describes a chip with four checked inputs, pins 1 to 4, and four outputs, pins 5 to 8, whose
 * levels come from the maze game.
 */
#include "bench/core/ChipPictures.h"
#include "bench/core/MazeGame.h"
#include "bench/core/MazePictures.h"
#include "bench/core/PartPictures.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

constinit const PartBehaviour kMaze{
    .kind = PartKind::Maze,
    .info = catalogueEntry("GridSB", "RuvAvuvU", "Chip", "grid", "gridm", 274, 274, 2, 7,
                           {{2, 70}, {2, 84}, {2, 98}, {2, 112}, {2, 161}, {2, 175}, {2, 189}, {2, 203}}, true),
    .checkedInputs = 4,
    .outputPins = outputPins(5, 8),
    .level =
        [](const Breadboard&, const TComponentData& part, int pin) {
            // Pin 5 takes bit 0 and pin 8 bit 3.
            return ((MazeGame::outputs(part) >> (pin - 5)) & 1) != 0 ? NodeLevel::DrivenHigh : NodeLevel::DrivenLow;
        },
    .draw = [](platform::Raster& r, const PartInfo&) { r = mazePicture(); },
    .finish =
        [](PartPicture& p, const PartInfo& info) {
            // The numbers are added here because draw replaces the whole raster with the maze
            // picture.
            numberMazePins(p.picture, info);
            p.mask.fill(platform::colours::Black); // its black paths are part of the picture
        },
};

} // namespace kivobench
