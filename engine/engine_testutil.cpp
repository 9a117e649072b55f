#include "engine/engine_testutil.h"

#include "engine/main/cloning_process.h"
#include "engine/main/object.h"
#include "engine/main/ref_object.h"
#include "engine/system/engine_log.h"
#include "engine/system/static_data_manager.h"

#include <atomic>

namespace ni_engine_testutil {
std::atomic<int> g_iQuietLines{0};
void CountLine(const char*) { ++g_iQuietLines; }
}  // namespace ni_engine_testutil

void NiEngineTest::SetUp() {
    ASSERT_EQ(NiRefObject::GetTotalObjectCount(), 0u);
    NiStaticDataManager::Init();
}

void NiEngineTest::TearDown() {
    NiStaticDataManager::Shutdown();
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), 0u) << "engine objects outlived the test";
}

NiQuietEngineLog::NiQuietEngineLog() {
    ni_engine_testutil::g_iQuietLines = 0;
    NiSetEngineLogFunction(&ni_engine_testutil::CountLine);
}

NiQuietEngineLog::~NiQuietEngineLog() { NiSetEngineLogFunction(nullptr); }

int NiQuietEngineLog::GetCount() { return ni_engine_testutil::g_iQuietLines; }

NiObject* NiCloneKeepingNames(NiObject* pkObject) {
    NiCloningProcess kCloning;
    kCloning.m_eCopyType = NiCloningProcess::COPY_EXACT;
    return pkObject->Clone(kCloning);
}

NiCountingAllocator::NiCountingAllocator() : m_pkInner(g_pkNiAllocatorHost->m_pkAllocator) {
    g_pkNiAllocatorHost->m_pkAllocator = this;
}

NiCountingAllocator::~NiCountingAllocator() { g_pkNiAllocatorHost->m_pkAllocator = m_pkInner; }

void* NiCountingAllocator::Allocate(std::size_t& stSize, std::size_t& stAlignment, NiMemEventType eEvent,
                                    bool bAccurate, const char* pcFile, int iLine, const char* pcFunction) {
    ++m_uiEvents;
    return m_pkInner->Allocate(stSize, stAlignment, eEvent, bAccurate, pcFile, iLine, pcFunction);
}

void NiCountingAllocator::Deallocate(void* pv, NiMemEventType eEvent, std::size_t stSize) {
    ++m_uiEvents;
    m_pkInner->Deallocate(pv, eEvent, stSize);
}

void* NiCountingAllocator::Reallocate(void* pv, std::size_t& stSize, std::size_t& stAlignment,
                                      NiMemEventType eEvent, bool bAccurate, std::size_t stCurrent,
                                      const char* pcFile, int iLine, const char* pcFunction) {
    ++m_uiEvents;
    return m_pkInner->Reallocate(pv, stSize, stAlignment, eEvent, bAccurate, stCurrent, pcFile, iLine,
                                 pcFunction);
}
