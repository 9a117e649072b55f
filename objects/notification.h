#pragma once
// Builds the callback of a notification from a member function of the
// listening object: bool Class::Function(ZatOBJID sender, GameMessage&).
//
//   object->RequestNotification(other, MsgDie::kId, MakeNotificationCallback<&Turret::OnTargetDied>(this));
#include <cstdint>

#include "client/core/requests/notification_callback.h"
#include "objects/object_id.h"

namespace notification_detail {

template <auto Method>
struct NotificationEntry;

template <class C, bool (C::*Method)(ZatOBJID, GameMessage&)>
struct NotificationEntry<Method> {
    using Class = C;
    static bool Call(void* target, std::uint64_t sender, GameMessage& message) {
        return (static_cast<C*>(target)->*Method)(sender, message);
    }
};

}  // namespace notification_detail

template <auto Method, class T>
NotificationCallback MakeNotificationCallback(T* listener) {
    using Entry = notification_detail::NotificationEntry<Method>;
    typename Entry::Class* adjusted = listener;
    return NotificationCallback{static_cast<void*>(adjusted), &Entry::Call};
}
