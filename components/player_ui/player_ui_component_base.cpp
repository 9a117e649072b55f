#include "components/player_ui/player_ui_component_base.h"

PlayerUIComponentBase::~PlayerUIComponentBase() = default;
