#include "client/core/interface/message_queue.h"

#include <algorithm>
#include <cmath>

#include "client/core/interface/interface_message.h"

bool ComesBefore(const TimedMessage& a, const TimedMessage& b) {
    // Not-a-number priorities rank below every number and equal to each
    // other, so that the order stays a strict weak ordering for the heap.
    const bool aNaN = std::isnan(a.priority);
    const bool bNaN = std::isnan(b.priority);
    if (aNaN != bNaN) return bNaN;
    if (!aNaN && a.priority != b.priority) return a.priority > b.priority;
    if (a.postTime != b.postTime) return a.postTime < b.postTime;
    return a.sequence < b.sequence;
}

namespace {

// std heap functions keep the "largest" on top; ours is the one that comes first.
bool HeapBelow(const TimedMessage& a, const TimedMessage& b) { return ComesBefore(b, a); }

}  // namespace

void MessageQueue::Push(const TimedMessage& entry) {
    TimedMessage e = entry;
    e.sequence = m_nextSequence++;
    m_heap.push_back(e);
    std::push_heap(m_heap.begin(), m_heap.end(), HeapBelow);
}

InterfaceMessage* MessageQueue::Pop() {
    if (m_heap.empty()) return nullptr;
    std::pop_heap(m_heap.begin(), m_heap.end(), HeapBelow);
    InterfaceMessage* message = m_heap.back().message;
    m_heap.pop_back();
    return message;
}

void MessageQueue::DeleteAll() {
    for (TimedMessage& e : m_heap) delete e.message;
    m_heap.clear();
}

std::size_t MessageQueue::DeleteWhere(const std::function<bool(const InterfaceMessage&)>& pick) {
    std::size_t removed = 0;
    auto kept = m_heap.begin();
    for (auto it = m_heap.begin(); it != m_heap.end(); ++it) {
        if (it->message != nullptr && pick(*it->message)) {
            delete it->message;
            ++removed;
        } else {
            *kept++ = *it;
        }
    }
    m_heap.erase(kept, m_heap.end());
    if (removed != 0) std::make_heap(m_heap.begin(), m_heap.end(), HeapBelow);
    return removed;
}
