// Types, ids and defaults of the components made for the local player, and
// their destruction through the engine heap.
#include <gtest/gtest.h>

#include "components/brick_build_mode/brick_build_mode_component.h"
#include "components/player_ui/player_ui_component_base.h"
#include "components/skill_selection/skill_selection_component.h"
#include "engine/main/ref_object.h"
#include "engine/system/static_data_manager.h"

namespace player_ui_component_base_test {

// The engine runs for each test (engine objects and heap).
class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override { NiStaticDataManager::Init(); }
    void TearDown() override {
        NiStaticDataManager::Shutdown();
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), 0u);
    }
};

// The concrete component answers the size query.
class SizedPlayerUIComponent : public PlayerUIComponentBase {
public:
    using PlayerUIComponentBase::PlayerUIComponentBase;
    std::uint32_t GetComponentSize() const override { return sizeof(SizedPlayerUIComponent); }
};

TEST_F(ComponentTest, PlayerUIBaseIsType115MadeInCodeAndEmpty) {
    ZatComponent* component = new SizedPlayerUIComponent(nullptr);
    EXPECT_EQ(component->GetComponentType(), 115u);
    EXPECT_EQ(component->GetComponentId(), -1);
    EXPECT_EQ(component->GetOwner(), nullptr);
    auto* base = static_cast<PlayerUIComponentBase*>(component);
    EXPECT_TRUE(base->GetCandidates().empty());
    EXPECT_EQ(base->GetArrangeTarget(), 0u);
    EXPECT_EQ(base->GetListenerKind(), 0u);
    EXPECT_EQ(base->GetListenerItemCategory(), 0u);
    base->GetCandidates()[7].reason = u"too far";
    delete component;  // the map goes with it
}

TEST_F(ComponentTest, TypesAndSizesOfTheOtherComponents) {
    struct Row {
        ZatComponent* component;
        std::uint32_t type;
        std::uint32_t size;
    };
    const Row rows[] = {
        {new SkillSelectionComponent(nullptr, 5), 13, sizeof(SkillSelectionComponent)},
        {new BrickBuildModeComponent(nullptr, -1), 76, sizeof(BrickBuildModeComponent)},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.component->GetComponentType(), row.type);
        EXPECT_EQ(row.component->GetComponentSize(), row.size);
        delete row.component;
    }
}

}  // namespace player_ui_component_base_test
