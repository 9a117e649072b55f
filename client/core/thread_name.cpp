#include "client/core/thread_name.h"

#include "platform/win/thread_name.h"

void SetThreadName(const char* name, std::string& storedName, std::uint32_t threadId) {
    storedName.clear();
    if (name == nullptr || name[0] == '\0') return;
    storedName = name;
    win::THREADNAME_INFO info;
    info.szName = storedName.c_str();
    info.dwThreadID = threadId;
    // Naming is only a help for debugging: a thread that cannot be named runs on.
    (void)win::RaiseThreadNameException(info);
}
