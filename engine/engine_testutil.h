// Shared fixture of the engine tests: the engine is started before each test
// and stopped after it, and no engine object may outlive the test.
#pragma once

#include "engine/system/allocator.h"

#include <gtest/gtest.h>

#include <cstdint>

class NiObject;

// A clone made by a process that gives clones their sources' names (as the
// game's own clone calls do).
NiObject* NiCloneKeepingNames(NiObject* pkObject);

class NiEngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Silences the engine's diagnostic lines for one scope and counts them.
class NiQuietEngineLog {
public:
    NiQuietEngineLog();
    ~NiQuietEngineLog();
    static int GetCount();
};

// Counts every request that reaches the engine's allocator while it is
// installed (construction to destruction) and passes it on.
class NiCountingAllocator : public NiAllocator {
public:
    NiCountingAllocator();
    ~NiCountingAllocator() override;
    NiCountingAllocator(const NiCountingAllocator&) = delete;
    NiCountingAllocator& operator=(const NiCountingAllocator&) = delete;

    void* Allocate(std::size_t& stSize, std::size_t& stAlignment, NiMemEventType eEvent, bool bAccurate,
                   const char* pcFile, int iLine, const char* pcFunction) override;
    void Deallocate(void* pv, NiMemEventType eEvent, std::size_t stSize) override;
    void* Reallocate(void* pv, std::size_t& stSize, std::size_t& stAlignment, NiMemEventType eEvent,
                     bool bAccurate, std::size_t stCurrent, const char* pcFile, int iLine,
                     const char* pcFunction) override;
    void Initialize() override {}
    void Shutdown() override {}

    std::uint32_t m_uiEvents = 0;

private:
    NiAllocator* m_pkInner;
};
