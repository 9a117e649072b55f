// The pooled task that carries a geometry morpher's work to a task manager.
// The switch that hands morphs to tasks stays off, so morphs run when the
// geometry is drawn; the pool is built at the animation library's start-up
// and freed at its shutdown. Pool access may come from worker threads and
// takes one recursive lock.
#pragma once

#include "engine/animation/geom_morpher.h"
#include "engine/main/object_net.h"

#include <cstdint>

class NiGeomMorpherUpdateTask : public NiObject {
    NiDeclareRTTI;

public:
    static constexpr std::uint32_t FIRST_GROWTH = 8;

    NiGeomMorpherUpdateTask() = default;

    static void CreatePool();
    static void DestroyPool();
    // A free task; when none is left a block of the growth step's size is
    // made first and the step doubles.
    static NiGeomMorpherUpdateTask* Acquire();
    // Tasks made so far and free now (for diagnostics).
    static std::uint32_t GetAllocatedCount();
    static std::uint32_t GetFreeCount();

    // Holds the controller and its current target.
    void SetController(NiGeomMorpherController* pkController);
    NiGeomMorpherController* GetController() const { return m_spController; }
    // Runs the morph when something besides the task still holds the
    // target, then returns the task to the pool.
    void Execute();
    // Drops the controller and the target and returns the task to the pool.
    bool Release();

private:
    NiRefPtr<NiGeomMorpherController> m_spController;
    NiRefPtr<NiObjectNET> m_spTarget;
};
