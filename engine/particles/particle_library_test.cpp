// Start-up and shut-down of the particle and collision libraries.
#include "engine/collision/collision_library.h"
#include "engine/collision/ni_bv_dispatch.h"
#include "engine/engine_testutil.h"
#include "engine/main/stream.h"
#include "engine/particles/particle_library.h"
#include "engine/system/static_data_manager.h"

#include <gtest/gtest.h>

namespace particle_library_test {

using ParticleLibraryTest = NiEngineTest;

TEST_F(ParticleLibraryTest, RegisteringAgainAddsNoSecondPair) {
    const std::uint32_t uiLibraries = NiStaticDataManager::GetNumLibraries();
    const std::uint32_t uiParticleCalls = NiParticleLibrary::GetRegisterCount();
    const std::uint32_t uiCollisionCalls = NiCollisionLibrary::GetRegisterCount();
    ASSERT_GE(uiParticleCalls, 1u);
    NiParticleLibrary::RegisterStaticData();
    NiCollisionLibrary::RegisterStaticData();
    EXPECT_EQ(NiStaticDataManager::GetNumLibraries(), uiLibraries);
    EXPECT_EQ(NiParticleLibrary::GetRegisterCount(), uiParticleCalls + 1);
    EXPECT_EQ(NiCollisionLibrary::GetRegisterCount(), uiCollisionCalls + 1);
}

TEST_F(ParticleLibraryTest, EveryNameCreatesItsOwnClassAndRunsOncePerStart) {
    std::uint32_t uiCount = 0;
    const NiParticleLibrary::StreamableClass* pkClasses = NiParticleLibrary::GetStreamables(uiCount);
    ASSERT_GT(uiCount, 0u);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        NiCreateFunction pfnCreate = nullptr;
        ASSERT_TRUE(NiStream::GetCreateFunction(pkClasses[i].m_pcName, pfnCreate)) << pkClasses[i].m_pcName;
        NiObjectPtr spObject = pfnCreate();
        EXPECT_STREQ(spObject->GetRTTI()->GetName(), pkClasses[i].m_pcName);
    }

    NiParticleLibrary::Init();  // started already: nothing happens
    EXPECT_TRUE(NiParticleLibrary::HasPool());
    NiParticleInfo* pkRecord = NiParticleLibrary::AllocatePoolRecord();
    ASSERT_TRUE(pkRecord);
    NiParticleLibrary::ReleasePoolRecord(pkRecord);

    NiParticleLibrary::Shutdown();
    NiParticleLibrary::Shutdown();
    NiCreateFunction pfnCreate = nullptr;
    EXPECT_FALSE(NiStream::GetCreateFunction("NiParticleSystem", pfnCreate));
    EXPECT_FALSE(NiParticleLibrary::HasPool());
    EXPECT_EQ(NiParticleLibrary::AllocatePoolRecord(), nullptr);
    NiParticleLibrary::Init();
    EXPECT_TRUE(NiStream::GetCreateFunction("NiParticleSystem", pfnCreate));
    EXPECT_TRUE(NiParticleLibrary::HasPool());
}

TEST_F(ParticleLibraryTest, CollisionShutdownFreesAndNullsTheTables) {
    EXPECT_TRUE(NiBVDispatch::HasTables());
    NiCollisionLibrary::Init();  // started already
    NiCollisionLibrary::Shutdown();
    EXPECT_FALSE(NiBVDispatch::HasTables());
    EXPECT_EQ(NiBVDispatch::GetTriTest(NiBoundingVolume::HALFSPACE_BV), nullptr);
    NiCreateFunction pfnCreate = nullptr;
    EXPECT_FALSE(NiStream::GetCreateFunction("NiCollisionData", pfnCreate));
    NiCollisionLibrary::Shutdown();
    NiCollisionLibrary::Init();
    EXPECT_TRUE(NiBVDispatch::HasTables());
    EXPECT_NE(NiBVDispatch::GetTriTest(NiBoundingVolume::HALFSPACE_BV), nullptr);
}

}  // namespace particle_library_test
