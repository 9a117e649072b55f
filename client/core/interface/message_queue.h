#pragma once
// The priority queue of an interface: higher priority first, earlier post
// time first among equal priorities. A priority that is not a number comes
// out after every number.
#include <cstdint>
#include <functional>
#include <vector>

class InterfaceMessage;

struct TimedMessage {
    float priority = 0.0f;
    std::int64_t postTime = 0;            // performance-counter value at posting
    InterfaceMessage* message = nullptr;  // owned by the queue while queued
    std::uint64_t sequence = 0;           // posting order, for equal post times
};

// True when a must come out before b.
bool ComesBefore(const TimedMessage& a, const TimedMessage& b);

class MessageQueue {
public:
    void Push(const TimedMessage& entry);
    // Removes the top entry and returns its message; null when empty.
    InterfaceMessage* Pop();
    bool Empty() const { return m_heap.empty(); }
    std::size_t Size() const { return m_heap.size(); }
    // Deletes every queued message.
    void DeleteAll();
    // Deletes every queued message the predicate picks; the others keep
    // their priorities, post times and order. Returns how many went.
    std::size_t DeleteWhere(const std::function<bool(const InterfaceMessage&)>& pick);

private:
    std::vector<TimedMessage> m_heap;
    std::uint64_t m_nextSequence = 0;
};
