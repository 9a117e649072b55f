// Point-array transforms through two process-wide function pointers, so that
// a routine suited to the processor is chosen once at start-up (the main
// library's start step installs them). The processor probe asks the
// identification instruction once per process; kind 0 means it faulted and
// keeps the plain routines, kinds 1 to 6 install the prescaled ones. Both
// pairs give the same results up to rounding.
#pragma once

#include "engine/main/ni_point3.h"
#include "engine/main/ni_transform.h"

#include <cstdint>

class NiProcessorRoutines {
public:
    // (count, source points, destination points, transform); source and
    // destination are walked in step, three floats per point.
    using PointFunction = void (*)(std::uint16_t usCount, const NiPoint3* pkSource, NiPoint3* pkDest,
                                   const NiTransform* pkTransform);

    // destination = (R p) x scale + translation.
    static PointFunction TransformPointsWithScale;
    // destination = R p (translation and scale are not read).
    static PointFunction RotatePoints;

    // Runs the probe unless it ran already, installs the plain routines and,
    // for a kind from 1 to 6, the prescaled ones instead.
    static void InitProcessorSpecificRoutines();
    // Sets the probed flag, then asks the extended leaves and the feature
    // leaf (each guarded: a fault gives kind 0) and picks a kind from 1 to 6
    // from the features (extended leaves, MMX, conditional moves, SSE).
    static std::int32_t ProbeProcessorKind();
    static bool IsProbed() { return ms_bProbed; }
    static std::int32_t GetProcessorKind() { return ms_iProcessorKind; }
    // Forgets the probe so that the next installation probes again (tests).
    static void ResetProbe();

    // The two pairs of routines. A count of 0 writes nothing.
    static void TransformPointsWithScalePlain(std::uint16_t usCount, const NiPoint3* pkSource,
                                              NiPoint3* pkDest, const NiTransform* pkTransform);
    static void RotatePointsPlain(std::uint16_t usCount, const NiPoint3* pkSource, NiPoint3* pkDest,
                                  const NiTransform* pkTransform);
    // The scaled form multiplies the rotation by the scale once, then adds
    // the translation to the product of that matrix and each point.
    static void TransformPointsWithScalePrescaled(std::uint16_t usCount, const NiPoint3* pkSource,
                                                  NiPoint3* pkDest, const NiTransform* pkTransform);
    static void RotatePointsPrescaled(std::uint16_t usCount, const NiPoint3* pkSource, NiPoint3* pkDest,
                                      const NiTransform* pkTransform);

private:
    static bool ms_bProbed;
    static std::int32_t ms_iProcessorKind;
};
