#include "client/core/records/game_extra_data.h"

NiImplementRTTI(GameExtraData, NiExtraData);
