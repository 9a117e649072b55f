#pragma once
// Base of the components of game objects. A component knows its owner and
// the id it was made with (-1 for components made in code rather than from
// the database) and tells its component type and size. Components live on
// the engine heap.
#include <cstdint>

#include "engine/system/mem_object.h"

class ZatGameObj;

class ZatComponent : public NiMemObject {
public:
    static constexpr std::int32_t kMadeInCode = -1;

    ZatComponent(ZatGameObj* owner, std::int32_t componentId) : m_owner(owner), m_componentId(componentId) {}
    virtual ~ZatComponent() = default;
    ZatComponent(const ZatComponent&) = delete;
    ZatComponent& operator=(const ZatComponent&) = delete;

    virtual std::uint32_t GetComponentType() const = 0;
    // The size of the concrete component object.
    virtual std::uint32_t GetComponentSize() const = 0;

    ZatGameObj* GetOwner() const { return m_owner; }
    std::int32_t GetComponentId() const { return m_componentId; }

private:
    ZatGameObj* m_owner;
    std::int32_t m_componentId;
};
