// Naming worker threads so that debuggers and system tools show what they are.
#pragma once

#include <cstdint>
#include <string>

// Replaces a thread object's name: `storedName` (the name the thread object
// keeps) is emptied, and for a non-empty `name` it receives a copy, and the
// thread `threadId` (a kernel thread id of this process) is named after it (the
// system keeps its first 15 bytes). A null or empty name only empties the
// stored one.
void SetThreadName(const char* name, std::string& storedName, std::uint32_t threadId);
