#include "messages/game_message.h"

GameMessage::~GameMessage() = default;

void GameMessage::Serialize(net::BitStream&) const {}

bool GameMessage::Unserialize(net::BitStream&) { return true; }

void GameMessage::ToLua(lua_State*) const {}

void GameMessage::FromLua(lua_State*) {}

void GameMessage::toGFx(UIValue&) const {}

void GameMessage::fromGFx(const UIValue&) {}
