#pragma once
// How an object treats a game message by its flags word: whether several
// components of one object may register for it, and where it is routed.
// A thin layer over GameMessageFlags for the object code; the message
// module's own helpers can take its place.
#include <cstdint>

#include "messages/game_message.h"

// True when the flags word has handler-mode bit 0x40 or 0x80: any number of
// components of one object may register; otherwise only one.
inline bool AllowsSeveralHandlers(std::uint32_t flagsWord) {
    return (flagsWord & GameMessageFlags::kHandlerModeMask) != 0;
}

// The routing kinds of the flags word's low six bits, as the client sees them.
enum class MessageRoute {
    kLocal,           // delivered to the components only
    kServerOnly,      // sent to the server (unless local-only), no component sees it
    kServerAndLocal,  // sent to the server unless it came from there or is local-only; delivered too
};

inline MessageRoute GetMessageRoute(std::uint32_t flagsWord) {
    switch (flagsWord & GameMessageFlags::kRoutingModeMask) {
        case 2:
            return MessageRoute::kServerOnly;
        case 3:
        case 5:
            return MessageRoute::kServerAndLocal;
        default:
            return MessageRoute::kLocal;
    }
}
