// Usage tokens of loaded models and the locators a resource reference makes.
#include <gtest/gtest.h>

#include "engine/main/ref_object.h"
#include "engine/system/static_data_manager.h"
#include "engine/main/node.h"
#include "resources/front/model_holder.h"
#include "resources/front/resource_locator.h"

namespace model_holder_test {

// The engine runs for each test (engine objects and heap).
class ModelHolderTest : public ::testing::Test {
protected:
    void SetUp() override { NiStaticDataManager::Init(); }
    void TearDown() override {
        NiStaticDataManager::Shutdown();
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), 0u);
    }
};

TEST_F(ModelHolderTest, TokensCountTheUsersOfAModel) {
    NiRefPtr<LoadedModelHolder> holder = new LoadedModelHolder;
    EXPECT_EQ(AttachUsageTokens(*holder), 0u);
    EXPECT_EQ(GetMaxUsageTokenCount(*holder), 0u);

    holder->AddObject(new NiNode);
    holder->AddObject(new NiNode);
    EXPECT_EQ(GetMaxUsageTokenCount(*holder), 0u);  // no tokens yet
    EXPECT_EQ(holder->GetUsageToken(0), nullptr);
    EXPECT_EQ(AttachUsageTokens(*holder), 2u);
    // Loaded and never copied.
    EXPECT_EQ(GetMaxUsageTokenCount(*holder), 1u);

    // A user of the second object shares its token.
    NiUsageTokenPtr user = holder->GetUsageToken(1);
    EXPECT_EQ(GetMaxUsageTokenCount(*holder), 2u);
    EXPECT_EQ(holder->GetUsageToken(2), nullptr);

    // Attaching again gives fresh tokens; the old one is left to its users.
    EXPECT_EQ(AttachUsageTokens(*holder), 2u);
    EXPECT_EQ(GetMaxUsageTokenCount(*holder), 1u);
    EXPECT_EQ(user->GetRefCount(), 1u);
}

TEST(ResourceRefTest, PathAndUserContentMakeTheirLocators) {
    ResourceRef ref;
    EXPECT_EQ(ref.GetLocator(), nullptr);
    ref.SetPath("res\\mesh\\a.nif");
    ASSERT_NE(ref.GetLocator(), nullptr);
    EXPECT_EQ(ref.GetLocator()->GetType(), ResourceLocator::kTypeFile);
    EXPECT_EQ(ref.GetLocator()->GetName(), "res\\mesh\\a.nif");
    NiRefPtr<ResourceLocator> file = ref.GetLocator();
    ref.SetPath("res\\mesh\\a.nif");  // the same path keeps the locator held
    EXPECT_EQ(ref.GetLocator(), file.Get());

    ref.SetUgc(42, 3);
    EXPECT_EQ(ref.GetLocator()->GetType(), ResourceLocator::kTypeUgc);
    EXPECT_TRUE(ref.GetLocator()->IsValid());
    EXPECT_EQ(file->GetRefCount(), 1u);  // the reference let go of the file locator
    EXPECT_TRUE(ResourceRef("x").Less(ref));

    ref.SetUgc(0, 0);
    EXPECT_FALSE(ref.GetLocator()->IsValid());
    ref.SetPath("");
    EXPECT_FALSE(ref.GetLocator()->IsValid());
}

}  // namespace model_holder_test
