#include "engine/system/static_data_manager.h"

#include "engine/engine_libraries.h"

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/system/allocator.h"
#include "engine/system/raw_alloc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_kLibraryLog;

void InitA() { g_kLibraryLog += "A+"; }
void ShutA() { g_kLibraryLog += "A-"; }
void InitB() { g_kLibraryLog += "B+"; }
void ShutB() {
    // Library shut-downs run while the allocator still works.
    void* pv = NiMalloc(10);
    g_kLibraryLog += pv ? "B-" : "B!";
    NiFree(pv);
}
void InitC() { g_kLibraryLog += "C+"; }
void ShutC() { g_kLibraryLog += "C-"; }

// Each library guards its own registration.
void RegisterLibraryA() {
    static int s_iRefCount = 0;
    if (s_iRefCount++ == 0) {
        NiStaticDataManager::AddLibrary(&InitA, &ShutA);
    }
}

TEST(StaticDataManagerTest, LibrariesStartInOrderAndStopNewestFirst) {
    std::uint32_t uiBefore = NiStaticDataManager::GetNumLibraries();
    RegisterLibraryA();
    RegisterLibraryA();
    NiStaticDataManager::AddLibrary(&InitB, &ShutB);
    EXPECT_EQ(NiStaticDataManager::GetNumLibraries(), uiBefore + 2);

    g_kLibraryLog.clear();
    NiStaticDataManager::Init();
    EXPECT_TRUE(NiStaticDataManager::IsInitialized());
    EXPECT_NE(g_pkNiAllocatorHost, nullptr);
    EXPECT_EQ(g_kLibraryLog, "A+B+");

    // A library registered later waits for ProcessAccumulatedLibraries.
    NiStaticDataManager::AddLibrary(&InitC, &ShutC);
    EXPECT_EQ(g_kLibraryLog, "A+B+");
    NiStaticDataManager::ProcessAccumulatedLibraries();
    EXPECT_EQ(g_kLibraryLog, "A+B+C+");

    g_kLibraryLog.clear();
    NiStaticDataManager::Shutdown();
    EXPECT_EQ(g_kLibraryLog, "C-B-A-");
    EXPECT_FALSE(NiStaticDataManager::IsInitialized());
    EXPECT_EQ(g_pkNiAllocatorHost, nullptr);

    // A second start runs every registered library again.
    g_kLibraryLog.clear();
    NiStaticDataManager::Init();
    EXPECT_EQ(g_kLibraryLog, "A+B+C+");
    NiStaticDataManager::Shutdown();
}

TEST(StaticDataManagerTest, TableHoldsSixteenLibraries) {
    // The table lasts as long as the process: the engine's own libraries take
    // their places first, so tests that run after this one still find them.
    NiRegisterEngineLibraries();
    std::uint32_t uiFree = NiStaticDataManager::MAX_LIBRARIES - NiStaticDataManager::GetNumLibraries();
    for (std::uint32_t i = 0; i < uiFree; ++i) {
        EXPECT_TRUE(NiStaticDataManager::AddLibrary(nullptr, nullptr));
    }
    EXPECT_FALSE(NiStaticDataManager::AddLibrary(nullptr, nullptr));
    NiStaticDataManager::Init();
    NiStaticDataManager::Shutdown();
}

class Counted : public NiRefObject {
public:
    explicit Counted(int* piDeleted) : m_piDeleted(piDeleted) {}
    ~Counted() override { ++*m_piDeleted; }
    char m_acPayload[40] = {};

private:
    int* m_piDeleted;
};

TEST(StaticDataManagerTest, RepeatedStartAndStopLeaveNoEngineObjects) {
    for (int iRun = 0; iRun < 5; ++iRun) {
        NiStaticDataManager::Init();
        // The libraries' own objects (class-wide defaults) live until shut-down.
        std::uint32_t uiLibraryObjects = NiRefObject::GetTotalObjectCount();
        int iDeleted = 0;
        {
            NiRefPtr<Counted> spA = new Counted(&iDeleted);
            NiRefPtr<Counted> spB = spA;
            EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLibraryObjects + 1);
            EXPECT_EQ(spA->GetRefCount(), 2u);
        }
        EXPECT_EQ(iDeleted, 1);
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLibraryObjects);
        NiStaticDataManager::Shutdown();
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), 0u);
    }
}

}  // namespace
