// Viewer lines of the engine's math values, in the one format each kind of
// value has wherever a class prints it. Each returns a newly allocated line
// that the caller (or the line array) owns.
#pragma once

class NiBound;
class NiColor;
class NiColorA;
class NiPlane;
class NiPoint3;

char* NiGetViewerString(const char* pcName, const NiPoint3& kPoint);  // "%s = (%g,%g,%g)"
char* NiGetViewerString(const char* pcName, const NiBound& kBound);   // "%s = (%g, %g, %g) , %g"
char* NiGetViewerString(const char* pcName, const NiColor& kColor);   // "%s = (%5.3f,%5.3f,%5.3f)"
char* NiGetViewerString(const char* pcName, const NiColorA& kColor);  // "%s = (%5.3f,%5.3f,%5.3f,%5.3f)"
// "(%g,%g,%g), %g": normal and constant; the plane line carries no name.
char* NiGetViewerString(const NiPlane& kPlane);
