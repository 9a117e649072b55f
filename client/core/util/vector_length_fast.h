// A vector length by the engine's square-root table: about 7 bits of
// precision, for the physics and camera code that calls it often.
#pragma once

class NiPoint3;

float VectorLengthFast(const NiPoint3& v);
