#pragma once
// Game message 295 (no name, flags 0x100): asks an inventory owner for the
// items of one inventory type (16: all of them). Written by hand: a map of
// items is no field kind of the catalogue.
#include <cstdint>
#include <map>

#include "client/core/records/inventory_item.h"
#include "messages/game_message.h"

template <class Msg>
class MessageEvent;

class MsgId295 : public GameMessage {
public:
    static constexpr std::uint32_t kId = 295;
    static constexpr std::uint32_t kFlags = 0x100;

    MsgId295() : GameMessage(kId, kFlags) {}
    ~MsgId295() override;

    // This kind has no name.
    static const char* Name() { return nullptr; }
    static MessageEvent<MsgId295>* CreateEvent(std::uint64_t target);

    std::map<std::uint64_t, InventoryItem> items;  // answer: item object id -> item
    std::int32_t inventoryType = 16;               // the inventory to search; 16 for all
};
