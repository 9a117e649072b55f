// The controller that owns the animation sequences of one scene object: it
// keeps them by slot and by name, binds them to its target's scene through
// its object palette and updates every one of them each frame.
#pragma once

#include "engine/animation/controller_sequence.h"
#include "engine/main/av_object_palette.h"
#include "engine/main/time_controller.h"
#include "engine/main/tmap.h"

#include <cstdint>
#include <vector>

class NiAVObject;

class NiControllerManager : public NiTimeController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // Sequence counts above this in a file are a damaged file.
    static constexpr std::uint32_t MAX_SEQUENCES = 0xFFFF;

    NiControllerManager() = default;
    NiControllerManager(NiAVObject* pkTarget, bool bCumulative);
    ~NiControllerManager() override;

    // Refuses a sequence that has an owner. With bBindNow the sequence is
    // bound to the target first; a failed bind leaves it outside.
    bool AddSequence(NiControllerSequence* pkSequence, bool bBindNow = true);
    // Null when the sequence is not held.
    NiControllerSequencePtr RemoveSequence(NiControllerSequence* pkSequence);
    NiControllerSequencePtr DetachSequence(NiControllerSequence* pkSequence) {
        return RemoveSequence(pkSequence);
    }
    NiControllerSequence* FindSequenceByName(const char* pcName) const;
    std::uint32_t GetSequenceArraySize() const { return static_cast<std::uint32_t>(m_kSequences.size()); }
    NiControllerSequence* GetSequenceAt(std::uint32_t ui) const {
        return ui < m_kSequences.size() ? m_kSequences[ui].Get() : nullptr;
    }
    std::uint32_t GetSequenceCount() const;

    bool CrossFadeSequences(NiControllerSequence* pkSource, NiControllerSequence* pkDestination,
                            float fDuration, float fDestinationWeight);
    bool MorphSequences(NiControllerSequence* pkSource, NiControllerSequence* pkDestination, float fDuration,
                        float fSourceWeight, float fDestinationWeight);

    bool GetCumulativeAnimations() const { return m_bCumulative; }
    NiDefaultAVObjectPalette* GetObjectPalette() const { return m_spObjectPalette; }
    void SetObjectPalette(NiDefaultAVObjectPalette* pkPalette) { m_spObjectPalette = pkPalette; }
    NiAVObject* GetTargetObject() const;

    void Start(float) override {}
    void Stop() override {}
    void Update(float fTime) override;
    // The target is given by the constructor or the file.
    void SetTarget(NiObjectNET* pkTarget) override;
    bool IsTargetTypeSupported() const override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    void AfterLink(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

private:
    std::vector<NiControllerSequencePtr> m_kSequences;
    NiTStringPointerMap<std::uint32_t> m_kIndexMap{37, true};
    bool m_bCumulative = false;
    NiDefaultAVObjectPalettePtr m_spObjectPalette;
};

using NiControllerManagerPtr = NiRefPtr<NiControllerManager>;
