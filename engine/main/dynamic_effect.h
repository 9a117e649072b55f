// Scene objects that change how other objects are drawn: the lights and the
// projected-texture effect. An effect keeps the nodes whose subtrees it
// affects (the nodes keep the matching effect lists), the nodes it is told
// to leave alone, an on/off switch, a type code that renderers dispatch on,
// a process-unique index and an optional shadow generator.
#pragma once

#include "engine/main/av_object.h"

#include <cstdint>

class NiNode;
class NiShadowGenerator;

using NiNodeList = NiTPointerList<NiNode*>;

class NiDynamicEffect : public NiAVObject {
    NiDeclareRTTI;

public:
    // Effect types. A light with an active shadow generator has its type
    // raised by 3; texture effects are 8 and above.
    enum EffectType : std::uint8_t {
        AMBIENT_LIGHT = 0,
        POINT_LIGHT = 2,
        DIR_LIGHT = 3,
        SPOT_LIGHT = 4,
        SHADOWPOINT_LIGHT = 5,
        SHADOWDIR_LIGHT = 6,
        SHADOWSPOT_LIGHT = 7,
        TEXTURE_EFFECT = 8,
        MAX_TYPES = 0xFF,
    };
    static constexpr std::uint8_t SHADOW_TYPE_OFFSET = 3;

    ~NiDynamicEffect() override;

    std::uint8_t GetEffectType() const { return m_ucEffectType; }
    // 2 or 5 -> 1 (point), 3 or 6 -> 0 (directional), 4 or 7 -> 2 (spot),
    // anything else 3.
    static std::uint32_t GetLightKindIndex(std::uint8_t ucEffectType);
    std::uint32_t GetIndex() const { return m_uiIndex; }
    bool GetSwitch() const { return m_bOn; }
    void SetSwitch(bool bOn) { m_bOn = bOn; }
    std::uint32_t GetRevisionID() const { return m_uiRevID; }
    void IncRevisionID() { ++m_uiRevID; }

    NiShadowGenerator* GetShadowGenerator() const { return m_pkShadowGenerator; }
    // Stores the generator; attaching one to a light raises its type to the
    // shadowed variant, removing it lowers the type again.
    void SetShadowGenerator(NiShadowGenerator* pkGenerator);
    // Brings the type in line with the generator's activity: a point,
    // directional or spot light is raised to its shadowed variant while
    // active and lowered again while not; other types keep their code.
    void SetShadowTypeActive(bool bActive);

    // ---- affected and unaffected nodes
    // Prepends the node when it is not in the list and tells the node.
    void AttachAffectedNode(NiNode* pkNode);
    void DetachAffectedNode(NiNode* pkNode);
    void DetachAllAffectedNodes();
    const NiNodeList& GetAffectedNodeList() const { return m_kAffectedNodeList; }
    void AttachUnaffectedNode(NiNode* pkNode);
    void DetachUnaffectedNode(NiNode* pkNode);
    bool IsUnaffectedNode(const NiNode* pkNode) const;
    void DetachAllUnaffectedNodes() { m_kUnaffectedNodeList.RemoveAll(); }
    const NiNodeList& GetUnaffectedNodeList() const { return m_kUnaffectedNodeList; }

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

protected:
    NiDynamicEffect();
    void CopyMembers(NiDynamicEffect* pkDest, NiCloningProcess& kCloning);

    bool m_bOn = true;
    std::uint8_t m_ucEffectType = MAX_TYPES;
    std::uint32_t m_uiIndex;
    std::uint32_t m_uiPushCount = 0;
    std::uint32_t m_uiRevID = 1;
    NiShadowGenerator* m_pkShadowGenerator = nullptr;
    NiNodeList m_kAffectedNodeList;
    NiNodeList m_kUnaffectedNodeList;
};

using NiDynamicEffectPtr = NiRefPtr<NiDynamicEffect>;
