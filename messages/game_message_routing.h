#pragma once
// How an object routes a game message that reaches it, before its components
// see it: by the routing mode of the message's flags word (bits 0-5) and the
// two run-time bits. To forward is to hand the message with the object's id
// to the network interface, which writes it to the server.
//
// | mode      | arrived from the network  | raised locally                     |
// |-----------|---------------------------|------------------------------------|
// | 0, 1, 4   | delivered                 | delivered                          |
// | 2         | forwarded, handled        | forwarded, handled                 |
// | 3, 5      | delivered                 | forwarded, then delivered          |
// | 6 and up  | delivered                 | delivered                          |
//
// A word with kLocalOnly (0x80000) is never forwarded; the rest of its row
// holds (a mode-2 message is then neither forwarded nor delivered).
#include <cstdint>

struct GameMessageRoute {
    bool forward = false;  // hand to the network interface
    bool deliver = true;   // offer to the object's components
    bool handled = false;  // consumed by the routing: count as handled
};

GameMessageRoute RouteGameMessageFlags(std::uint32_t flagsWord);
