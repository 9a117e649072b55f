#pragma once
// Game message 229 "GetEquippedItems" (flags 0x6100): asks an object for its
// equipped items, answered as a map from equip location to the item's object
// id. Written by hand: a map is no field kind of the catalogue.
#include <cstdint>
#include <map>
#include <string>

#include "messages/game_message.h"

template <class Msg>
class MessageEvent;

class MsgGetEquippedItems : public GameMessage {
public:
    static constexpr std::uint32_t kId = 229;
    static constexpr std::uint32_t kFlags = 0x6100;

    MsgGetEquippedItems() : GameMessage(kId, kFlags) {}
    ~MsgGetEquippedItems() override;

    static const char* Name() { return "GetEquippedItems"; }
    const char* GetName() const override { return Name(); }
    // A new event carrying a new message of this kind to `target`; null when
    // no memory is left.
    static MessageEvent<MsgGetEquippedItems>* CreateEvent(std::uint64_t target);

    // The member "equippedList" of the target, with one member per entry:
    // the location's name (UTF-8) holding the item's id as unsigned decimal
    // text. An empty map leaves "equippedList" undefined.
    void toGFx(UIValue& target) const override;
    // The equipment code fills the map: nothing is read from the UI.
    void fromGFx(const UIValue& source) override;

    // Answer: equip location -> the equipped item's object id, ordered by location.
    std::map<std::u16string, std::uint64_t> equippedList;
};
