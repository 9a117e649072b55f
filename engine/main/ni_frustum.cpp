#include "engine/main/ni_frustum.h"

#include "engine/main/viewer_strings.h"

char* NiFrustum::GetViewerString(const char* pcName) const {
    return NiAllocFormat("%s = (L=%g,R=%g,T=%g,B=%g,N=%g,F=%g,%s)", pcName, static_cast<double>(m_fLeft),
                         static_cast<double>(m_fRight), static_cast<double>(m_fTop),
                         static_cast<double>(m_fBottom), static_cast<double>(m_fNear),
                         static_cast<double>(m_fFar), m_bOrtho ? "ortho" : "perspective");
}
