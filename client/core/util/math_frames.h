// Points and directions carried from one coordinate frame to another. Each
// frame is an optional world transform; an absent one is the identity.
#pragma once

#include "engine/main/ni_transform.h"

// inverse(a) composed after b: maps a point of b's frame into a's frame.
NiTransform RelativeTransform(const NiTransform* a, const NiTransform* b);
// v unchanged when both are absent; else the relative rotation applied to v.
NiPoint3 TransformDirectionBetween(const NiPoint3& v, const NiTransform* a, const NiTransform* b);
// p unchanged when both are absent; else the relative transform applied to p
// (rotate, scale, translate).
NiPoint3 TransformPointBetween(const NiPoint3& p, const NiTransform* a, const NiTransform* b);
// Both of the above in place; nothing when both frames are absent.
void TransformPointAndDirection(NiPoint3& p, NiPoint3& v, const NiTransform* a, const NiTransform* b);
