#pragma once
// Game message 558 (no name, flags 0x100): looks an item up by its object id
// in the owner's inventories of one type. Written by hand: an item record is
// no field kind of the catalogue.
#include <cstdint>

#include "client/core/records/inventory_item.h"
#include "messages/game_message.h"

template <class Msg>
class MessageEvent;

class MsgId558 : public GameMessage {
public:
    static constexpr std::uint32_t kId = 558;
    static constexpr std::uint32_t kFlags = 0x100;

    MsgId558() : GameMessage(kId, kFlags) {}
    ~MsgId558() override;

    // This kind has no name.
    static const char* Name() { return nullptr; }
    static MessageEvent<MsgId558>* CreateEvent(std::uint64_t target);

    std::uint64_t objectID = 0;  // the item to find
    InventoryItem item;          // answer: the item's record, with its settings
    std::uint32_t uiValue1 = 0;  // answer: the inventory type it was found in
    std::uint32_t uiValue2 = 0;  // the inventory type to search
    std::uint32_t uiValue3 = 0;  // answer: non-zero when found
};
