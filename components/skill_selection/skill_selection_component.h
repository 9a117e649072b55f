#pragma once
// The skill-selection component (type 13). Its base holds nothing of its own.
#include <cstdint>

#include "objects/zat_component.h"

class SkillSelectionComponentBase : public ZatComponent {
public:
    static constexpr std::uint32_t kComponentType = 13;

    using ZatComponent::ZatComponent;
    std::uint32_t GetComponentType() const override { return kComponentType; }
};

class SkillSelectionComponent : public SkillSelectionComponentBase {
public:
    using SkillSelectionComponentBase::SkillSelectionComponentBase;
    ~SkillSelectionComponent() override;

    std::uint32_t GetComponentSize() const override { return sizeof(SkillSelectionComponent); }
};
