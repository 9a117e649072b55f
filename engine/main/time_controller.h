// Base of every animation controller: the timing state shared by all
// controllers, the conversion of application time into the controller's own
// scaled time (frequency, phase, key-time range, cycle type, direction), and
// the chain of controllers that a target object holds.
#pragma once

#include "engine/main/object.h"

#include <cfloat>
#include <cstdint>

class NiObjectNET;

class NiTimeController : public NiObject {
    NiDeclareRTTI;

public:
    enum AnimType : std::uint16_t { APP_TIME = 0, APP_INIT = 1 };
    enum CycleType : std::uint16_t { LOOP = 0, REVERSE = 1, CLAMP = 2 };

    // Flag word.
    static constexpr std::uint16_t ANIMTYPE_MASK = 0x0001;
    static constexpr std::uint16_t CYCLETYPE_MASK = 0x0006;
    static constexpr std::uint32_t CYCLETYPE_POS = 1;
    static constexpr std::uint16_t ACTIVE_MASK = 0x0008;
    static constexpr std::uint16_t DIRECTION_MASK = 0x0010;  // play backwards
    static constexpr std::uint16_t BIT5_MASK = 0x0020;       // set by the animation classes
    static constexpr std::uint16_t BIT6_MASK = 0x0040;       // set by the constructor and loading
    static constexpr std::uint16_t BIT7_MASK = 0x0080;       // cleared by loading
    static constexpr std::uint16_t DEFAULT_FLAGS = 0x004C;   // APP_TIME, CLAMP, active, bit 6

    // Chains longer than this are refused when a file is loaded.
    static constexpr std::uint32_t MAX_CHAIN_LENGTH = 1024;

    NiTimeController();
    // Releases the rest of the chain link by link; the target is untouched.
    ~NiTimeController() override;

    // ---- the controller's own operations
    // Sets the active bit and forgets the last evaluation; with APP_INIT the
    // start time becomes the given time.
    virtual void Start(float fTime);
    virtual void Stop();
    virtual void Update(float fTime) = 0;
    // Leaves the old target's chain and joins the new target's chain at its
    // head (once).
    virtual void SetTarget(NiObjectNET* pkTarget);
    virtual bool DrivesTransform() const { return false; }
    virtual bool DrivesVertices() const { return false; }
    virtual float ComputeScaledTime(float fTime);
    virtual void BeforeDisplay() {}
    // Controllers that are not streamable are left out of saved chains.
    virtual bool IsStreamable() const { return true; }
    // Whether the target is of the class the controller animates.
    virtual bool IsTargetTypeSupported() const = 0;

    // The skip test every update runs first: true when the controller is not
    // active, or neither the time nor (with bit 6) the scaled time changed
    // and no update was forced (bit 7). Otherwise m_fScaledTime holds the
    // time to evaluate at and bit 7 is cleared.
    bool SkipUpdate(float fTime);
    float GetScaledTime() const { return m_fScaledTime; }

    // ---- chain and target
    NiTimeController* GetNext() const { return m_spNext; }
    void SetNext(NiTimeController* pkNext) { m_spNext = pkNext; }
    NiObjectNET* GetTarget() const { return m_pkTarget; }
    // Controllers from this one to the end of its chain; 0 for null.
    static std::uint32_t GetChainLength(const NiTimeController* pkController);
    // Starts every controller of the object's chain; for a scene object also
    // those of its properties, for a node also those of its subtree.
    static void StartAnimations(NiObjectNET* pkObject, float fTime);

    // ---- timing state
    std::uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(std::uint16_t usFlags) { m_usFlags = usFlags; }
    AnimType GetAnimType() const { return static_cast<AnimType>(m_usFlags & ANIMTYPE_MASK); }
    void SetAnimType(AnimType eType) { SetFlagField(eType, ANIMTYPE_MASK, 0); }
    CycleType GetCycleType() const {
        return static_cast<CycleType>((m_usFlags & CYCLETYPE_MASK) >> CYCLETYPE_POS);
    }
    void SetCycleType(CycleType eType) { SetFlagField(eType, CYCLETYPE_MASK, CYCLETYPE_POS); }
    bool GetActive() const { return (m_usFlags & ACTIVE_MASK) != 0; }
    void SetActive(bool bActive) { SetFlagField(bActive ? 1u : 0u, ACTIVE_MASK, 3); }
    bool GetPlayBackwards() const { return (m_usFlags & DIRECTION_MASK) != 0; }
    void SetPlayBackwards(bool bBackwards) { SetFlagField(bBackwards ? 1u : 0u, DIRECTION_MASK, 4); }

    float GetFrequency() const { return m_fFrequency; }
    void SetFrequency(float f) { m_fFrequency = f; }
    float GetPhase() const { return m_fPhase; }
    void SetPhase(float f) { m_fPhase = f; }
    float GetBeginKeyTime() const { return m_fLoKeyTime; }
    void SetBeginKeyTime(float f) { m_fLoKeyTime = f; }
    float GetEndKeyTime() const { return m_fHiKeyTime; }
    void SetEndKeyTime(float f) { m_fHiKeyTime = f; }
    float GetStartTime() const { return m_fStartTime; }
    float GetLastTime() const { return m_fLastTime; }
    float GetAccumulatedTime() const { return m_fAccumulatedTime; }
    // The key-time range is unset while either end keeps its initial value.
    bool IsKeyRangeSet() const { return m_fHiKeyTime != -FLT_MAX && m_fLoKeyTime != FLT_MAX; }

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    // A loaded target must hold the controller in its chain.
    void AfterLink(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

protected:
    // Flags, timing, the target's clone (when it has one of the same class)
    // and a clone of the rest of the chain. Subclasses' CreateClone call it.
    void CopyMembers(NiTimeController* pkDest, NiCloningProcess& kCloning);

    void SetFlagField(std::uint32_t uiValue, std::uint16_t usMask, std::uint32_t uiShift) {
        m_usFlags = static_cast<std::uint16_t>((m_usFlags & ~usMask) | (uiValue << uiShift));
    }

    std::uint16_t m_usFlags = DEFAULT_FLAGS;
    float m_fFrequency = 1.0f;
    float m_fPhase = 0.0f;
    float m_fLoKeyTime = FLT_MAX;
    float m_fHiKeyTime = -FLT_MAX;
    float m_fStartTime = -FLT_MAX;
    float m_fLastTime = -FLT_MAX;
    float m_fAccumulatedTime = 0.0f;
    // The last scaled time an update ran at (SkipUpdate); not copied.
    float m_fScaledTime = -FLT_MAX;
    NiObjectNET* m_pkTarget = nullptr;
    NiRefPtr<NiTimeController> m_spNext;
};

using NiTimeControllerPtr = NiRefPtr<NiTimeController>;

// A shader-driven controller: no state of its own beyond the base.
class NiShaderTimeController : public NiTimeController {
    NiDeclareRTTI;
};
