#include "engine/main/viewer_strings_math.h"

#include "engine/main/ni_bound.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_plane.h"
#include "engine/main/ni_point3.h"
#include "engine/main/viewer_strings.h"

char* NiGetViewerString(const char* pcName, const NiPoint3& kPoint) {
    return NiGetViewerStringPoint(pcName, kPoint.x, kPoint.y, kPoint.z);
}

char* NiGetViewerString(const char* pcName, const NiBound& kBound) { return kBound.GetViewerString(pcName); }

char* NiGetViewerString(const char* pcName, const NiColor& kColor) {
    return NiGetViewerStringColor(pcName, kColor.r, kColor.g, kColor.b);
}

char* NiGetViewerString(const char* pcName, const NiColorA& kColor) {
    return NiGetViewerStringColorA(pcName, kColor.r, kColor.g, kColor.b, kColor.a);
}

char* NiGetViewerString(const NiPlane& kPlane) { return kPlane.GetViewerString(); }
