#include "components/player_ui/player_ui_component.h"

PlayerUIComponent::~PlayerUIComponent() = default;
