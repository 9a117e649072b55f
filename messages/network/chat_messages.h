#pragma once
// The game messages that the chat and notice handlers of the network layer
// send to objects, installed as its chat hooks by InstallGameMessageNetworkHooks.
#include "net/client/chat_object_hooks.h"

zatnet::ChatObjectHooks MakeChatMessageHooks();
