#include "zone/level_interface_impl.h"

#include "client/core/interface/interface_message.h"
#include "platform/win/time.h"

LevelInterfaceImpl::~LevelInterfaceImpl() {
    m_queue.DeleteAll();
    m_auxQueue.DeleteAll();
}

void LevelInterfaceImpl::PostMessage(float priority, InterfaceMessage* message) {
    if (message == nullptr) return;
    TimedMessage entry;
    entry.priority = priority;
    win::QueryPerformanceCounter(&entry.postTime);
    entry.message = message;
    m_queue.Push(entry);
}
