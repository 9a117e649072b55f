#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"

#include "engine/engine_testutil.h"

#include <gtest/gtest.h>

namespace {

class Tracked : public NiRefObject {
public:
    explicit Tracked(int* piDeleted) : m_piDeleted(piDeleted) {}
    ~Tracked() override { ++*m_piDeleted; }
    NiRefPtr<Tracked> m_spNext;

private:
    int* m_piDeleted;
};

class RefObjectTest : public NiEngineTest {};

TEST_F(RefObjectTest, LastReferenceDeletesOnce) {
    int iDeleted = 0;
    std::uint32_t uiBefore = NiRefObject::GetTotalObjectCount();
    {
        NiRefPtr<Tracked> sp = new Tracked(&iDeleted);
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiBefore + 1);
        EXPECT_EQ(sp->GetRefCount(), 1u);
        NiRefPtr<Tracked> spCopy(sp);
        EXPECT_EQ(sp->GetRefCount(), 2u);
    }
    EXPECT_EQ(iDeleted, 1);
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiBefore);
}

TEST_F(RefObjectTest, AssigningTheHeldObjectKeepsCount) {
    int iDeleted = 0;
    NiRefPtr<Tracked> sp = new Tracked(&iDeleted);
    Tracked* pk = sp;
    sp = pk;
    sp = sp;
    EXPECT_EQ(pk->GetRefCount(), 1u);
    sp = nullptr;
    EXPECT_EQ(iDeleted, 1);
}

TEST_F(RefObjectTest, AssigningAnObjectOwnedByTheOldOneIsSafe) {
    // The old object holds the only reference to the new one.
    int iDeleted = 0;
    NiRefPtr<Tracked> sp = new Tracked(&iDeleted);
    sp->m_spNext = new Tracked(&iDeleted);
    sp = sp->m_spNext;
    EXPECT_EQ(iDeleted, 1);
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->GetRefCount(), 1u);
    sp = nullptr;
    EXPECT_EQ(iDeleted, 2);
}

TEST_F(RefObjectTest, MoveTransfersWithoutCounting) {
    int iDeleted = 0;
    NiRefPtr<Tracked> sp = new Tracked(&iDeleted);
    NiRefPtr<Tracked> spMoved(std::move(sp));
    EXPECT_EQ(sp, nullptr);
    EXPECT_EQ(spMoved->GetRefCount(), 1u);
}

}  // namespace
