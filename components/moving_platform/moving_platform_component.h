#pragma once
// The moving-platform component (type 25) and the sub-components that move
// it: the path mover (sub-handler 4), the simple mover (5) and the path
// rotater (6). Their movement belongs to this module; what is fixed here is
// how they are created and kept.
#include <cstdint>

#include "objects/component_sub_handler.h"
#include "objects/zat_component.h"

class PlatformSubcomponent : public ComponentSubHandler {};

class PlatformMover : public PlatformSubcomponent {
public:
    static constexpr std::int32_t kSubHandlerId = 4;
    std::uint32_t GetSize() const override { return sizeof(PlatformMover); }
};

class PlatformSimpleMover : public PlatformSubcomponent {
public:
    static constexpr std::int32_t kSubHandlerId = 5;
    std::uint32_t GetSize() const override { return sizeof(PlatformSimpleMover); }
};

class PlatformRotater : public PlatformSubcomponent {
public:
    static constexpr std::int32_t kSubHandlerId = 6;
    std::uint32_t GetSize() const override { return sizeof(PlatformRotater); }
};

class MovingPlatformComponent : public ZatComponent {
public:
    static constexpr std::uint32_t kComponentType = 25;

    explicit MovingPlatformComponent(ZatGameObj* owner = nullptr, std::int32_t componentId = kMadeInCode)
        : ZatComponent(owner, componentId) {}

    std::uint32_t GetComponentType() const override { return kComponentType; }
    std::uint32_t GetComponentSize() const override { return sizeof(MovingPlatformComponent); }

    // Creates the sub-component of the kind (4 mover, 5 simple mover, 6
    // rotater), keeps it under its kind, attaches it when the component has
    // an owner and hands it out. False (nothing made) when `out` is already
    // set, the kind is held already or is none of the three.
    bool CreateSubcomponent(std::int32_t kind, PlatformSubcomponent*& out);

private:
    PlatformMover* m_mover = nullptr;
    PlatformSimpleMover* m_simpleMover = nullptr;
    PlatformRotater* m_rotater = nullptr;
};
