#include "client/core/util/math_frames.h"

NiTransform RelativeTransform(const NiTransform* a, const NiTransform* b) {
    const NiTransform inverseA = a != nullptr ? a->Invert() : NiTransform();
    const NiTransform frameB = b != nullptr ? *b : NiTransform();
    return inverseA * frameB;
}

NiPoint3 TransformDirectionBetween(const NiPoint3& v, const NiTransform* a, const NiTransform* b) {
    if (a == nullptr && b == nullptr) return v;
    return RelativeTransform(a, b).m_Rotate * v;
}

NiPoint3 TransformPointBetween(const NiPoint3& p, const NiTransform* a, const NiTransform* b) {
    if (a == nullptr && b == nullptr) return p;
    return RelativeTransform(a, b) * p;
}

void TransformPointAndDirection(NiPoint3& p, NiPoint3& v, const NiTransform* a, const NiTransform* b) {
    if (a == nullptr && b == nullptr) return;
    const NiTransform relative = RelativeTransform(a, b);
    p = relative * p;
    v = relative.m_Rotate * v;
}
