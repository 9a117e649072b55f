// The game-object interface shell: names, index and the members other code
// reads through its virtual getters.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>

#include "objects/zat_gameobj_interface.h"

namespace {

TEST(ZatGameObjInterface, NamesIndexAndGetters) {
    auto gameObjects = std::make_unique<ZatGameObjInterface>();
    EXPECT_EQ(gameObjects->GetInterfaceIndex(), 4u);
    EXPECT_STREQ(gameObjects->GetScriptTypeName(), "ZatGameObjInterface");
    const luaL_Reg* methods = gameObjects->GetScriptMethods();
    ASSERT_NE(methods, nullptr);
    EXPECT_EQ(gameObjects->ScriptObject(), gameObjects.get());

    EXPECT_TRUE(gameObjects->GetUpdateObjects());
    gameObjects->m_updateObjects = false;
    EXPECT_FALSE(gameObjects->GetUpdateObjects());

    // The getters hand out the tables themselves, not copies.
    const ZatGameObjInterface& constView = *gameObjects;
    EXPECT_EQ(&gameObjects->GetObjectMap(), &gameObjects->m_objects);
    EXPECT_EQ(&constView.GetObjectMap(), &gameObjects->m_objects);
    EXPECT_EQ(&gameObjects->GetDeleteQueue(), &gameObjects->m_deleteQueue);
    EXPECT_EQ(&constView.GetDeleteQueue(), &gameObjects->m_deleteQueue);
    EXPECT_NE(&gameObjects->GetObjectMap(), &gameObjects->GetDeleteQueue());
}

}  // namespace
