#include "BKR/Source/Scene/placed_elements.h"

#include "BKR/Source/Scene/primitive_element.h"

namespace Orvo {

bool CollectHangingElements(PrimitiveElement* figureElement,
                            const BasicArray<RefPointer<PrimitiveElement>>& elements,
                            const BasicSet<PrimitiveElement*>& leaveOut, PlacedElementArray& out,
                            bool includeSelf) {
    if (figureElement == nullptr) return false;
    Matrix3D inverse;
    if (!inverse.Invert(figureElement->transformation)) return false;

    // Every element reachable from the figure element without entering a
    // left-out one.
    BasicSet<PrimitiveElement*> reached;
    BasicArray<PrimitiveElement*> pending;
    reached.insert(figureElement);
    pending.PushBack(figureElement);
    while (!pending.IsEmpty()) {
        PrimitiveElement* current = pending.Back();
        pending.Erase(pending.end() - 1, pending.end());
        for (PrimitiveElement* next : current->GetConnectedElements()) {
            if (leaveOut.count(next) != 0 || !reached.insert(next).second) continue;
            pending.PushBack(next);
        }
    }

    for (const RefPointer<PrimitiveElement>& element : elements) {
        if (element.IsNull() || reached.count(element.Get()) == 0) continue;
        if (element.Get() == figureElement && !includeSelf) continue;
        out.PushBack({element.Get(), ThenApply(element->transformation, inverse)});
    }
    return true;
}

void AppendPlacedPairs(const PlacedElementArray& relative, const Matrix3D& placement,
                       PlacedElementArray& out) {
    for (const PlacedElement& pair : relative) out.PushBack({pair.first, ThenApply(pair.second, placement)});
}

}  // namespace Orvo
