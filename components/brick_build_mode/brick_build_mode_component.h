#pragma once
// The brick-build-mode component (type 76).
#include <cstdint>

#include "objects/zat_component.h"

class BrickBuildModeComponentBase : public ZatComponent {
public:
    static constexpr std::uint32_t kComponentType = 76;

    using ZatComponent::ZatComponent;
    std::uint32_t GetComponentType() const override { return kComponentType; }
};

class BrickBuildModeComponent : public BrickBuildModeComponentBase {
public:
    using BrickBuildModeComponentBase::BrickBuildModeComponentBase;
    ~BrickBuildModeComponent() override;

    std::uint32_t GetComponentSize() const override { return sizeof(BrickBuildModeComponent); }
};
