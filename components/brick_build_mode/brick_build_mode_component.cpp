#include "components/brick_build_mode/brick_build_mode_component.h"

BrickBuildModeComponent::~BrickBuildModeComponent() = default;
