#include "messages/game_message.h"

GameMessage::~GameMessage() = default;
