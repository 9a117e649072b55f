#include "messages/game_message_routing.h"

#include "messages/game_message.h"

GameMessageRoute RouteGameMessageFlags(std::uint32_t flagsWord) {
    const GameMessageFlags flags(flagsWord);
    const bool mayForward = !flags.Has(GameMessageFlags::kLocalOnly);
    GameMessageRoute route;
    switch (flags.RoutingMode()) {
        case 2:
            route.forward = mayForward;
            route.deliver = false;
            route.handled = true;
            break;
        case 3:
        case 5:
            route.forward = mayForward && !flags.Has(GameMessageFlags::kFromNetwork);
            break;
        default:
            break;
    }
    return route;
}
