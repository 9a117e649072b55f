#include "client/core/interface/zat_interface.h"

#include "client/core/interface/interface_message.h"
#include "platform/win/time.h"

InterfaceMessage* ZatInterfaceBase::PopMessageFrom(MessageQueue& queue) { return queue.Pop(); }

InterfaceMessage* ZatInterfaceBase::PopMessage() { return PopMessageFrom(m_queue); }

ZatInterface::~ZatInterface() { m_queue.DeleteAll(); }

void ZatInterface::PostMessage(float priority, InterfaceMessage* message) {
    TimedMessage entry;
    entry.priority = priority;
    win::QueryPerformanceCounter(&entry.postTime);
    entry.message = message;
    m_queue.Push(entry);
}

NullInterface& NullInterface::Instance() {
    static NullInterface instance;
    return instance;
}

void NullInterface::PostMessage(float, InterfaceMessage* message) { delete message; }
