// Geometry morphing: NiMorphData holds complete vertex sets (morph targets);
// NiGeomMorpherController evaluates one float weight per target and rebuilds
// its geometry's vertices as their weighted sum just before the geometry is
// drawn. With relative data target 0 is the base and the others offsets.
#pragma once

#include "engine/animation/interp_controller.h"
#include "engine/main/ni_point3.h"
#include "engine/main/shared_string.h"

#include <cstdint>
#include <vector>

class NiGeometry;

class NiMorphData : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    struct MorphTarget {
        std::vector<NiPoint3> m_kVerts;
        NiSharedString m_kName;
        float m_fLegacyWeight = 0.0f;
        NiInterpolatorPtr m_spLegacyInterp;
    };

    NiMorphData() = default;

    std::uint32_t GetNumTargets() const { return static_cast<std::uint32_t>(m_kTargets.size()); }
    std::uint32_t GetNumVertsPerTarget() const { return m_uiNumVertsPerTarget; }
    bool GetRelativeTargets() const { return m_bRelative; }
    void SetRelativeTargets(bool bRelative) { m_bRelative = bRelative; }
    // Replaces every target by count empty ones of the vertex count.
    void SetTargets(std::uint32_t uiNumTargets, std::uint32_t uiNumVertsPerTarget);
    // Null past the count.
    MorphTarget* GetTarget(std::uint32_t uiIndex);
    const MorphTarget* GetTarget(std::uint32_t uiIndex) const;
    // Copies uiNumVertsPerTarget vertices.
    void SetTargetVerts(std::uint32_t uiIndex, const NiPoint3* pkVerts);
    void SetTargetName(std::uint32_t uiIndex, const NiSharedString& kName);

    // Clones of morphers share the data.
    NiObject* CreateClone(NiCloningProcess&) override { return this; }
    // Counts of targets and vertices are bounded by the bytes left.
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream&) override {}
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    std::uint32_t m_uiNumVertsPerTarget = 0;
    std::vector<MorphTarget> m_kTargets;
    bool m_bRelative = false;
};

using NiMorphDataPtr = NiRefPtr<NiMorphData>;

class NiGeomMorpherController : public NiInterpController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    static constexpr std::uint16_t UPDATE_NORMALS_MASK = 0x0001;
    // Weights this close to 0 add nothing.
    static constexpr float ZERO_WEIGHT = 0.001f;

    struct InterpItem {
        NiInterpolatorPtr m_spInterp;
        float m_fWeight = 0.0f;
    };

    NiGeomMorpherController() = default;

    NiMorphData* GetMorphData() const { return m_spData; }
    // Takes the data (counted) and one new weight record per target.
    void SetMorphData(NiMorphData* pkData, bool bUpdateBound = true);
    std::uint16_t GetMorphFlags() const { return m_usMorphFlags; }
    void SetMorphFlags(std::uint16_t usFlags) { m_usMorphFlags = usFlags; }
    bool GetUpdateEveryFrame() const { return m_bUpdateEveryFrame; }
    void SetUpdateEveryFrame(bool bOn) { m_bUpdateEveryFrame = bOn; }
    bool GetPending() const { return m_bPending; }
    // The slot's current weight; 0 past the records.
    float GetWeight(std::uint16_t usIndex) const;
    void SetWeight(std::uint16_t usIndex, float fWeight);
    // The vertices of the target geometry's model data; null without one.
    NiPoint3* GetTargetVertices() const;
    // The union of every morph target's sphere becomes the model bound.
    void UpdateModelBound();

    // Marks a morph as due; the vertices change in BeforeDisplay.
    void Update(float fTime) override;
    void SetTarget(NiObjectNET* pkTarget) override;
    bool DrivesVertices() const override { return true; }
    void BeforeDisplay() override;
    bool IsTargetTypeSupported() const override;
    std::uint16_t GetSlotCount() const override;
    const char* GetSlotName(std::uint16_t usIndex) const override;
    std::uint16_t FindSlotByName(const char* pcName) const override;
    NiInterpolator* GetSlotInterpolator(std::uint16_t usIndex) const override;
    void SetSlotInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) override;
    void UpdateKeyTimeRange() override;
    NiInterpolator* MakePoseInterpolator(std::uint16_t usIndex) override;
    void CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t usIndex) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t usIndex, bool bManagerControlled,
                                               bool bAccumulate, float fWeightThreshold,
                                               std::uint8_t ucArraySize) override;
    void GuaranteeTimeRange(float fStart, float fEnd) override;
    bool IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t usIndex) const override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    // Weight records of a file are sized to the data's targets in the link
    // step; a file's count beyond them is dropped.
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

private:
    // Rebuilds the target's vertices from the weights.
    void Morph();

    std::uint16_t m_usMorphFlags = 0;
    NiMorphDataPtr m_spData;
    std::vector<InterpItem> m_kInterpItems;
    bool m_bPending = false;
    bool m_bUpdateEveryFrame = false;
    // What a file's record links, kept until the link step.
    std::vector<InterpItem> m_kLoadedItems;
    std::uint32_t m_uiLoadedLinks = 0;
};
