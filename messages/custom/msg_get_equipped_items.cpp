#include "messages/custom/msg_get_equipped_items.h"

#include "client/core/ui/ui_value.h"
#include "client/core/ui/ui_value_setters.h"
#include "client/core/util/text_convert.h"
#include "messages/message_event.h"

MsgGetEquippedItems::~MsgGetEquippedItems() = default;

MessageEvent<MsgGetEquippedItems>* MsgGetEquippedItems::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgGetEquippedItems>::Create(target);
}

void MsgGetEquippedItems::toGFx(UIValue& target) const {
    UIValue list(target.Movie());
    if (!target.GetMember("equippedList", &list)) list = UIValue(target.Movie());
    for (const auto& [location, item] : equippedList) {
        UIValue member(target.Movie());
        SetUIValueUInt64(member, item);
        if (!list.SetMember(WideToUtf8(location), member)) {
            // The member held something other than an object: start it anew.
            list = UIValue(target.Movie());
            list.SetMember(WideToUtf8(location), member);
        }
    }
    target.SetMember("equippedList", list);
}

void MsgGetEquippedItems::fromGFx(const UIValue&) {}
