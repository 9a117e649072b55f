#pragma once
// The local player's UI component base: the arrange candidates of the
// current target choice, the arrange target and the arrange listener in use.
// It is made in code for the local player only; the concrete component
// answers the size query.
#include <cstdint>
#include <map>
#include <string>

#include "objects/object_id.h"
#include "objects/zat_component.h"

// How one object answered an arrange request.
struct ArrangeCandidate {
    // Flag bits.
    static constexpr std::uint32_t kAnswered = 1;
    static constexpr std::uint32_t kInBounds = 2;
    static constexpr std::uint32_t kItemTypeAccepted = 4;
    static constexpr std::uint32_t kNotAllowedHere = 8;
    static constexpr std::uint32_t kOutOfReach = 16;

    std::uint32_t flags = 0;
    float distanceSquared = 0.0f;
    std::u16string reason;
};

class PlayerUIComponentBase : public ZatComponent {
public:
    static constexpr std::uint32_t kComponentType = 115;

    explicit PlayerUIComponentBase(ZatGameObj* owner) : ZatComponent(owner, kMadeInCode) {}
    ~PlayerUIComponentBase() override;

    std::uint32_t GetComponentType() const override { return kComponentType; }

    std::map<ZatOBJID, ArrangeCandidate>& GetCandidates() { return m_candidates; }
    ZatOBJID GetArrangeTarget() const { return m_arrangeTarget; }
    std::uint32_t GetListenerKind() const { return m_listenerKind; }
    std::uint32_t GetListenerItemCategory() const { return m_listenerItemCategory; }

protected:
    std::map<ZatOBJID, ArrangeCandidate> m_candidates;
    ZatOBJID m_arrangeTarget = 0;
    // 0 none, 12 brick, 13 model, 14 module listener.
    std::uint32_t m_listenerKind = 0;
    std::uint32_t m_listenerItemCategory = 0;
};
