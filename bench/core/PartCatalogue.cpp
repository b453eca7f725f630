/*
 * Answers questions about a part kind from its behaviour record; isGate instead relies on And to
 * Xnor staying consecutive.
 */
#include "PartCatalogue.h"

#include "bench/core/parts/PartBehaviour.h"

namespace kivobench {

const PartInfo& partInfo(PartKind kind)
{
    return partBehaviour(kind).info;
}

bool isGate(PartKind kind)
{
    return kind >= PartKind::And && kind <= PartKind::Xnor;
}

int checkedInputPins(PartKind kind)
{
    return partBehaviour(kind).checkedInputs;
}

} // namespace kivobench
