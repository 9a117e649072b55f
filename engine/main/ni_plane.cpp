#include "engine/main/ni_plane.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

void NiPlane::LoadBinary(NiStream& kStream) {
    m_kNormal.LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_fConstant);
}

void NiPlane::SaveBinary(NiStream& kStream) const {
    m_kNormal.SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_fConstant);
}

char* NiPlane::GetViewerString() const {
    return NiAllocFormat("(%g,%g,%g), %g", static_cast<double>(m_kNormal.x), static_cast<double>(m_kNormal.y),
                         static_cast<double>(m_kNormal.z), static_cast<double>(m_fConstant));
}
