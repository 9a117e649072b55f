#pragma once
// The callback of an object's notification: which object hears another
// object's game message, and which of its functions runs. It is a plain
// value of two words, the listening object and the entry point that calls
// the bound member function on it; two callbacks are equal when both words
// are. Notification keys order callbacks by the object word, then the
// function word. The game-object module builds them (objects/notification.h).
#include <cstdint>
#include <functional>
#include <tuple>

class GameMessage;

struct NotificationCallback {
    // Called with the listening object, the id of the object whose message it
    // hears, and the message; answers whether it took the message.
    using Entry = bool (*)(void* target, std::uint64_t sender, GameMessage& message);

    void* target = nullptr;
    Entry entry = nullptr;

    bool IsEmpty() const { return target == nullptr && entry == nullptr; }
    bool Call(std::uint64_t sender, GameMessage& message) const {
        return entry != nullptr && entry(target, sender, message);
    }

    friend bool operator==(const NotificationCallback& a, const NotificationCallback& b) {
        return a.target == b.target && a.entry == b.entry;
    }
    friend bool operator!=(const NotificationCallback& a, const NotificationCallback& b) { return !(a == b); }
    friend bool operator<(const NotificationCallback& a, const NotificationCallback& b) {
        std::less<const void*> beforeTarget;
        if (a.target != b.target) return beforeTarget(a.target, b.target);
        return std::less<Entry>()(a.entry, b.entry);
    }
};
