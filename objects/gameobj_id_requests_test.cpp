// The object-id requests of the game-object interface (5009, 5010, 5011, 5020).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "client/core/requests/requests_5000.h"
#include "objects/object_id_generator.h"
#include "objects/zat_gameobj_interface.h"

namespace {

class CountingIdGenerator : public ObjectIdGenerator {
public:
    explicit CountingIdGenerator(int* destroyed) : m_destroyed(destroyed) {}
    ~CountingIdGenerator() override { ++*m_destroyed; }
    std::uint64_t GenerateId(std::uint32_t kind, std::uint32_t parameter) override { return 77; }

private:
    int* m_destroyed;
};

std::uint64_t NewId(ZatGameObjInterface& gameObjects, std::uint32_t kind, std::uint32_t parameter) {
    GameObjMessage5020 request;
    request.m_kind = kind;
    request.m_parameter = parameter;
    request.m_objectId = 0xDEAD;
    EXPECT_TRUE(gameObjects.HandleMessage(&request));
    return request.m_objectId;
}

TEST(GameObjIdRequests, NewIdsByKind) {
    ZatGameObjInterface gameObjects;
    EXPECT_EQ(NewId(gameObjects, 0, 0), (std::uint64_t{1} << 58) + 1);
    EXPECT_EQ(NewId(gameObjects, 0, 1), (std::uint64_t{1} << 58) + 2);
    EXPECT_EQ(NewId(gameObjects, 3, 0x0102), (std::uint64_t{0x0102} << 30) | 1);
    // The script and brick callers ask for kind 1 and receive no id.
    EXPECT_EQ(NewId(gameObjects, 1, 0), 0u);
}

TEST(GameObjIdRequests, LevelIdIsObservedPlusOne) {
    ZatGameObjInterface gameObjects;
    GameObjMessage5010 level;
    level.m_scene = ZatSceneID(1, 2);
    level.m_objectId = (std::uint64_t{0x0102} << 30) | 40;
    EXPECT_TRUE(gameObjects.HandleMessage(&level));

    IdGeneratorQueryRequest counter;
    counter.m_high = 1;
    counter.m_low = 2;
    EXPECT_TRUE(gameObjects.HandleMessage(&counter));
    EXPECT_EQ(counter.m_counter, 42u);
    EXPECT_EQ(NewId(gameObjects, 3, 0x0102), (std::uint64_t{0x0102} << 30) | 42);

    // A lower id with the only-if-higher flag changes nothing; without it the counter follows.
    level.m_objectId = 5;
    EXPECT_TRUE(gameObjects.HandleMessage(&level));
    EXPECT_TRUE(gameObjects.HandleMessage(&counter));
    EXPECT_EQ(counter.m_counter, 43u);
    level.m_onlyIfHigher = false;
    EXPECT_TRUE(gameObjects.HandleMessage(&level));
    EXPECT_TRUE(gameObjects.HandleMessage(&counter));
    EXPECT_EQ(counter.m_counter, 7u);
}

TEST(GameObjIdRequests, LevelWithoutSceneChangesNoCounter) {
    ZatGameObjInterface gameObjects;
    GameObjMessage5010 level;  // scene (-1, 0): no valid key
    level.m_objectId = 40;
    EXPECT_TRUE(gameObjects.HandleMessage(&level));
    IdGeneratorQueryRequest counter;
    counter.m_high = 0xFFFFFFFFu;
    EXPECT_TRUE(gameObjects.HandleMessage(&counter));
    EXPECT_EQ(counter.m_counter, 0u);
    counter.m_high = 255;
    EXPECT_TRUE(gameObjects.HandleMessage(&counter));
    EXPECT_EQ(counter.m_counter, 1u);
}

TEST(GameObjIdRequests, ReplacingTheGeneratorDeletesTheOldOne) {
    int destroyed = 0;
    {
        ZatGameObjInterface gameObjects;
        SetIdGeneratorRequest first;
        first.m_generator = new CountingIdGenerator(&destroyed);
        EXPECT_TRUE(gameObjects.HandleMessage(&first));
        EXPECT_EQ(first.m_generator, nullptr);  // the interface owns it now
        EXPECT_EQ(NewId(gameObjects, 5, 0), 77u);

        SetIdGeneratorRequest again;
        again.m_generator = gameObjects.GetIdGenerator();  // the one it holds: kept
        EXPECT_TRUE(gameObjects.HandleMessage(&again));
        EXPECT_EQ(destroyed, 0);

        SetIdGeneratorRequest second;
        second.m_generator = new CountingIdGenerator(&destroyed);
        EXPECT_TRUE(gameObjects.HandleMessage(&second));
        EXPECT_EQ(destroyed, 1);

        SetIdGeneratorRequest none;
        EXPECT_FALSE(gameObjects.HandleMessage(&none));
        EXPECT_EQ(NewId(gameObjects, 0, 0), 77u);
    }
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
