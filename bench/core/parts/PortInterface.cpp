#include "bench/core/ChipPictures.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

const PartBehaviour& portInterfacePart()
{
    static const PartBehaviour behaviour{
        .kind = PartKind::PortInterface,
        .info = catalogueEntry("ExPrt", "Port Interface", "Tool", "space", "spacem", 360, 200, 0, 0, {}),
        .draw = drawPortInterfacePicture,
    };
    return behaviour;
}

} // namespace kivobench
