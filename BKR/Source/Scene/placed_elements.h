#pragma once
// Lists of elements with placements, and the walk that finds the elements
// hanging on a figure element through connections.
#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/math.h"
#include "BKR/Source/Foundation/object.h"

namespace Orvo {

class PrimitiveElement;

using PlacedElement = Pair<PrimitiveElement*, Matrix3D>;
using PlacedElementArray = BasicArray<PlacedElement>;

// Appends each element of `elements` that hangs on `figureElement` through
// connections without passing through an element of `leaveOut`, with its
// placement relative to the figure element (its placement times the inverse
// of the figure element's). With `includeSelf` the figure element itself is
// included. False, and nothing appended, when the figure element's placement
// cannot be inverted.
bool CollectHangingElements(PrimitiveElement* figureElement,
                            const BasicArray<RefPointer<PrimitiveElement>>& elements,
                            const BasicSet<PrimitiveElement*>& leaveOut, PlacedElementArray& out,
                            bool includeSelf);

// Appends (element, relative placement times `placement`) for each pair in order.
void AppendPlacedPairs(const PlacedElementArray& relative, const Matrix3D& placement,
                       PlacedElementArray& out);

}  // namespace Orvo
