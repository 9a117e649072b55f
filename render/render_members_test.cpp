// Small members of the render interface: parallel arrays and record reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/parallel_arrays.h"
#include "render/render_record.h"

namespace {

struct AppendPairCase {
    const char* what;
    std::vector<std::uint32_t> first;
    std::vector<std::string> second;
    std::size_t expectedIndex;
    std::size_t expectedSecondSize;
};

TEST(AppendPair, StoresBothValuesAtOneIndex) {
    const AppendPairCase cases[] = {
        {"both empty", {}, {}, 0, 1},
        {"equal lengths", {1, 2}, {"a", "b"}, 2, 3},
        {"second array shorter", {1, 2, 3}, {"a"}, 3, 4},
        {"second array longer: entry overwritten", {1}, {"a", "old", "c"}, 1, 3},
    };
    for (auto c : cases) {
        const std::size_t firstSize = c.first.size();
        const std::size_t index = AppendPair(c.first, c.second, 99u, std::string("new"));
        EXPECT_EQ(index, c.expectedIndex) << c.what;
        ASSERT_EQ(c.first.size(), firstSize + 1) << c.what;
        EXPECT_EQ(c.first[index], 99u) << c.what;
        ASSERT_EQ(c.second.size(), c.expectedSecondSize) << c.what;
        EXPECT_EQ(c.second[index], "new") << c.what;
    }
}

TEST(AppendPair, GrownSlotsInBetweenStayDefault) {
    std::vector<int> first = {1, 2, 3};
    std::vector<std::string> second;
    EXPECT_EQ(AppendPair(first, second, 4, std::string("d")), 3u);
    EXPECT_EQ(second, (std::vector<std::string>{"", "", "", "d"}));
}

class CountedRecordData : public RenderRecordData {
public:
    explicit CountedRecordData(int* destroyed) : m_destroyed(destroyed) {}
    ~CountedRecordData() override { ++*m_destroyed; }
    int* m_destroyed;
};

TEST(RenderRecordReset, ReleasesReferenceAndDeletesOwnedOnce) {
    int destroyed = 0;
    NiRefPtr<NiObject> object = new NiObject;
    {
        RenderRecord record;
        record.m_spObject = object;
        record.m_pkOwned = new CountedRecordData(&destroyed);
        EXPECT_EQ(object->GetRefCount(), 2u);

        record.Reset();
        EXPECT_EQ(object->GetRefCount(), 1u);
        EXPECT_EQ(record.m_spObject, nullptr);
        EXPECT_EQ(record.m_pkOwned, nullptr);
        EXPECT_EQ(destroyed, 1);

        record.Reset();  // nothing left to free
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 1);  // the destructor after a reset frees nothing again
    EXPECT_EQ(object->GetRefCount(), 1u);
}

TEST(RenderRecordReset, DestructionResets) {
    int destroyed = 0;
    NiRefPtr<NiObject> object = new NiObject;
    {
        RenderRecord record;
        record.m_spObject = object;
        record.m_pkOwned = new CountedRecordData(&destroyed);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(object->GetRefCount(), 1u);
}

TEST(RenderRecordReset, EmptyRecord) {
    RenderRecord record;
    record.Reset();
    EXPECT_EQ(record.m_spObject, nullptr);
    EXPECT_EQ(record.m_pkOwned, nullptr);
}

}  // namespace
