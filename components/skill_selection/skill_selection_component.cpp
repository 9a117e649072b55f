#include "components/skill_selection/skill_selection_component.h"

SkillSelectionComponent::~SkillSelectionComponent() = default;
