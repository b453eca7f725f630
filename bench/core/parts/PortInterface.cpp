/*
 * Describes a 360 by 200 panel with no pins, so it has no inputs to check and no outputs.
 */
#include "bench/core/ChipPictures.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

constinit const PartBehaviour kPortInterface{
    .kind = PartKind::PortInterface,
    .info = catalogueEntry("ExPrt", "Port Interface", "Tool", "space", "spacem", 360, 200, 0, 0, {}),
    .draw = drawPortInterfacePicture,
};

} // namespace kivobench
