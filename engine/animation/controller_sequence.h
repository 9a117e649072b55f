// One animation clip: interpolators tagged with the controllers they drive,
// the clip's timing, its text keys and the play state machine (ease in and
// out, cross-fades, morphs kept in step through "morph:" text keys). A
// sequence belongs to a controller manager, which binds its items to the
// blend interpolators of its scene and updates it every frame.
#pragma once

#include "engine/animation/interpolator.h"
#include "engine/animation/interpolator_tag.h"
#include "engine/animation/interpolators.h"
#include "engine/animation/interp_controller.h"
#include "engine/animation/text_keys.h"
#include "engine/main/object.h"
#include "engine/main/shared_string.h"
#include "engine/main/time_controller.h"

#include <cfloat>
#include <cstdint>
#include <vector>

class NiAVObject;
class NiControllerManager;
class NiControllerSequence;

// Told about every state change the sequence's operations make.
class NiSequenceStateListener {
public:
    virtual ~NiSequenceStateListener() = default;
    virtual void PlayStateChanged(NiControllerSequence* pkSequence, std::uint32_t uiNewState) = 0;
};

class NiControllerSequence : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum CycleType : std::uint32_t { LOOP = 0, REVERSE = 1, CLAMP = 2 };
    enum PlayState : std::uint32_t {
        STOPPED = 0,
        PLAYING = 1,
        FADING_IN = 2,
        FADING_OUT = 3,
        TRANSITION_SOURCE = 4,
        TRANSITION_DEST = 5,
        MORPH_PENDING = 6,
    };

    // Files hold item counts up to this; more is a damaged file.
    static constexpr std::uint32_t MAX_ITEMS = 0xFFFF;
    static constexpr std::uint32_t LEGACY_GROW_BY = 12;

    struct NiSequenceItem {
        NiInterpolatorPtr m_spInterpolator;
        NiRefPtr<NiInterpController> m_spController;
        NiBlendInterpolator* m_pkBlender = nullptr;
        std::uint8_t m_ucBlendItem = NiBlendInterpolator::INVALID_INDEX;
    };

    NiControllerSequence() = default;
    NiControllerSequence(const NiSharedString& kName, std::uint32_t uiItemCapacity, std::uint32_t uiGrowBy);
    ~NiControllerSequence() override;

    // ---- play state machine
    bool Activate(std::int8_t cPriority, bool bStartOver, float fWeight, float fEaseInTime,
                  NiControllerSequence* pkTimeSyncSequence, bool bTransition);
    bool Deactivate(float fEaseOutTime, bool bTransition);
    void Update(float fTime, bool bUpdateInterpolators);
    bool BeginMorph(NiControllerSequence* pkSource, float fDuration, float fSourceWeight,
                    float fDestinationWeight);
    bool BeginBlend(NiControllerSequence* pkDestination, float fDuration, float fDestinationKeyTime,
                    float fSourceWeight, float fDestinationWeight);
    static bool BeginBlendAtKey(NiControllerSequence* pkSource, NiControllerSequence* pkDestination,
                                const NiSharedString& kKeyText, float fDuration, float fSourceWeight,
                                float fDestinationWeight);

    // ---- times and keys
    float ComputeKeyTime(float fLocalTime, bool bStore);
    bool SharesSyncKeys(const NiControllerSequence* pkOther) const;
    float ComputeSyncTime(const NiControllerSequence* pkPartner, float fLocalTime);
    float FindKeyTime(NiTextKeyFilter* pkFilter) const;
    float FindKeyTimeByText(const NiSharedString& kText) const;
    float FindTimeForKey(NiTextKeyFilter* pkFilter, float fTime);
    float FindTimeForKeyText(const NiSharedString& kText, float fTime);

    // ---- items
    int AppendInterpolator(NiInterpolator* pkInterpolator, const NiInterpolatorTag& kTag);
    std::uint32_t GetItemCapacity() const { return m_uiItemCapacity; }
    std::uint32_t GetItemGrowBy() const { return m_uiItemGrowBy; }
    const NiSequenceItem* GetItem(std::uint32_t ui) const {
        return ui < m_kItems.size() ? &m_kItems[ui] : nullptr;
    }
    const NiInterpolatorTag* GetTag(std::uint32_t ui) const {
        return ui < m_kTags.size() ? &m_kTags[ui] : nullptr;
    }
    NiInterpolator* GetInterpolatorAt(std::uint32_t ui) const {
        return ui < m_kItems.size() ? m_kItems[ui].m_spInterpolator.Get() : nullptr;
    }

    // ---- binding (the owner's palette finds the objects)
    bool Bind(NiAVObject* pkTarget);
    void Unbind();
    // Puts controllers taken out before an unbind back into the items that
    // have none, so that a bind to another scene can retarget them.
    void RestoreControllers(const std::vector<NiRefPtr<NiInterpController>>& kControllers);

    // ---- files
    // False, the array untouched, when the file cannot be read.
    static bool LoadSequencesFromFile(const char* pcPath, std::vector<NiRefPtr<NiControllerSequence>>& kOut);
    static void CollectSequences(NiStream& kStream, std::vector<NiRefPtr<NiControllerSequence>>& kOut);

    // ---- state listeners (not counted; the caller keeps them alive)
    void AddStateListener(NiSequenceStateListener* pkListener);
    void RemoveStateListener(NiSequenceStateListener* pkListener);

    // ---- accessors
    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }
    float GetWeight() const { return m_fWeight; }
    void SetWeight(float fWeight) { m_fWeight = fWeight; }
    float GetFrequency() const { return m_fFrequency; }
    void SetFrequency(float fFrequency) { m_fFrequency = fFrequency; }
    CycleType GetCycleType() const { return m_eCycle; }
    void SetCycleType(CycleType eCycle) { m_eCycle = eCycle; }
    float GetBeginKeyTime() const { return m_fKeyRangeStart; }
    float GetEndKeyTime() const { return m_fKeyRangeEnd; }
    void SetKeyRange(float fStart, float fEnd) {
        m_fKeyRangeStart = fStart;
        m_fKeyRangeEnd = fEnd;
    }
    NiTextKeyExtraData* GetTextKeys() const { return m_spTextKeyData; }
    void SetTextKeys(NiTextKeyExtraData* pkKeys) { m_spTextKeyData = pkKeys; }
    PlayState GetState() const { return m_ePlayState; }
    NiControllerManager* GetOwner() const { return m_pkManager; }
    void SetOwner(NiControllerManager* pkOwner) { m_pkManager = pkOwner; }
    const NiSharedString& GetAccumRootName() const { return m_kAccumulatorName; }
    void SetAccumRootName(const NiSharedString& kName) { m_kAccumulatorName = kName; }
    NiAVObject* GetAccumRoot() const { return m_pkAccumulator; }
    NiControllerSequence* GetTimeSyncSequence() const { return m_pkTimeSyncSequence; }
    float GetTimeOffset() const { return m_fTimeOffset; }
    float GetHoldTime() const { return m_fHoldTime; }
    float GetStartTime() const { return m_fStartTime; }
    float GetEndTime() const { return m_fEndTime; }
    float GetLastTime() const { return m_fLastTime; }
    float GetLastKeyTime() const { return m_fLastKeyTime; }
    std::uint32_t GetSequenceFlags() const { return m_uiSequenceFlags; }
    void SetSequenceFlags(std::uint32_t uiFlags) { m_uiSequenceFlags = uiFlags; }

    // ---- records (current form written; older forms read)
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;
    void AfterLink(NiStream& kStream) override;

private:
    void SetState(PlayState eState, bool bNotify);
    void AttachInterpolators(std::int8_t cPriority);
    void DetachInterpolators();
    bool SyncChainContains(const NiControllerSequence* pkSequence) const;
    bool ResizeItems(std::uint32_t uiCapacity);
    void ConvertLegacy();

    NiSharedString m_kName;
    std::uint32_t m_uiItemCapacity = 0;
    std::uint32_t m_uiItemGrowBy = 0;
    std::vector<NiSequenceItem> m_kItems;
    std::vector<NiInterpolatorTag> m_kTags;
    float m_fWeight = 1.0f;
    NiTextKeyExtraDataPtr m_spTextKeyData;
    CycleType m_eCycle = LOOP;
    float m_fFrequency = 1.0f;
    float m_fKeyRangeStart = FLT_MAX;
    float m_fKeyRangeEnd = -FLT_MAX;
    float m_fLastTime = -FLT_MAX;
    float m_fUnwrappedTime = -FLT_MAX;
    float m_fLastKeyTime = -FLT_MAX;
    NiControllerManager* m_pkManager = nullptr;
    PlayState m_ePlayState = STOPPED;
    std::vector<NiSequenceStateListener*> m_kStateListeners;
    float m_fTimeOffset = -FLT_MAX;
    float m_fStartTime = -FLT_MAX;
    float m_fEndTime = -FLT_MAX;
    float m_fHoldTime = -FLT_MAX;
    NiControllerSequence* m_pkTimeSyncSequence = nullptr;
    NiStringPalettePtr m_spLegacyPalette;
    NiSharedString m_kAccumulatorName;
    NiAVObject* m_pkAccumulator = nullptr;
    std::uint32_t m_uiSequenceFlags = 0;
    NiRefPtr<NiRefObject> m_spSharedData;

    // Loading only: palette offsets of the tags (five per item) and, for
    // legacy files, whether LinkObject resolves per-item controller links.
    std::vector<std::uint32_t> m_kPaletteOffsets;
    std::vector<NiTimeControllerPtr> m_kLegacyControllers;
    bool m_bLegacy = false;
};

using NiControllerSequencePtr = NiRefPtr<NiControllerSequence>;
