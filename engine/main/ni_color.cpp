#include "engine/main/ni_color.h"

#include "engine/main/stream.h"

void NiColor::LoadBinary(NiStream& kStream) {
    NiStreamLoadBinary(kStream, r);
    NiStreamLoadBinary(kStream, g);
    NiStreamLoadBinary(kStream, b);
}

void NiColor::SaveBinary(NiStream& kStream) const {
    NiStreamSaveBinary(kStream, r);
    NiStreamSaveBinary(kStream, g);
    NiStreamSaveBinary(kStream, b);
}

void NiColorA::LoadBinary(NiStream& kStream) {
    NiStreamLoadBinary(kStream, r);
    NiStreamLoadBinary(kStream, g);
    NiStreamLoadBinary(kStream, b);
    NiStreamLoadBinary(kStream, a);
}

void NiColorA::SaveBinary(NiStream& kStream) const {
    NiStreamSaveBinary(kStream, r);
    NiStreamSaveBinary(kStream, g);
    NiStreamSaveBinary(kStream, b);
    NiStreamSaveBinary(kStream, a);
}
