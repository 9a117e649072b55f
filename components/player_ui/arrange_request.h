#pragma once
// The arrange request: the player UI component's copy of the last start
// request (game message 1061) it took.
#include "messages/messages_1000.h"

using ArrangeRequest = MsgId1061;

// Copies the body of `from` into `to`: every field after the message header.
// The header of `to` (its id, flags word, reroute and ignore ids) stays.
void CopyMsgId1061(MsgId1061& to, const MsgId1061& from);
