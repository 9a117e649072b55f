#pragma once
// What the mail client asks of game objects through game messages, which sit
// above this layer; the game-message module installs the real ones. Without
// hooks an item is unknown and may not be mailed, and objects have no name.
#include <cstdint>
#include <string>

namespace zatnet {

struct MailObjectHooks {
    // GetInventoryItemInfo to the character: the item's template, -1 when unknown.
    std::int32_t (*itemTemplate)(std::uint64_t character, std::uint64_t item) = nullptr;
    // Message 69 to the item: the 32-bit "userModelMod" of its configuration,
    // 1 when the configuration has none.
    std::int32_t (*userModelMod)(std::uint64_t item) = nullptr;
    // GetGMLevel of the character.
    std::uint8_t (*gmLevel)(std::uint64_t character) = nullptr;
    // CanRemoveItemFromInventory to the character.
    bool (*canRemoveItem)(std::uint64_t character, std::uint64_t item, std::int32_t itemTemplate,
                          std::uint64_t subKey, std::uint32_t count) = nullptr;
    // GetName of an object.
    std::u16string (*objectName)(std::uint64_t object) = nullptr;
};

void SetMailObjectHooks(const MailObjectHooks& hooks);
const MailObjectHooks& GetMailObjectHooks();

}  // namespace zatnet
