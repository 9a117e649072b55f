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
