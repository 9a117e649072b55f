// The catalogue rows of the camera, input, physics, render, game-object,
// level, network, sound, resource and UI blocks: ids, defaults, families,
// allocation functions, owned members and copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <memory>
#include <vector>

#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_13000.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_3000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_6000.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/requests/requests_8000.h"
#include "client/core/requests/requests_9000.h"
#include "engine/main/object.h"

namespace {

// An engine object that records its deletion.
class CatalogueProbeObject : public NiObject {
public:
    explicit CatalogueProbeObject(int& deletions) : m_deletions(deletions) {}
    ~CatalogueProbeObject() override { ++m_deletions; }

private:
    int& m_deletions;
};

TEST(CatalogueRows, FamiliesTakeTheIdAndStartWithTheirBaseField) {
    CameraMessage camera(3029);
    EXPECT_EQ(camera.m_id, 3029u);
    EXPECT_EQ(camera.m_cameraSlot, -1);
    CameraMessage3098 ray;
    EXPECT_EQ(ray.m_id, 3098u);
    EXPECT_EQ(ray.m_cameraSlot, -1);
    EXPECT_EQ(ray.m_screenX, 0);
    CameraMessage3035 frustum;
    EXPECT_EQ(frustum.m_activePlanes, 63u);
    EXPECT_EQ(frustum.m_planes[5].m_fConstant, 0.0f);
    EXPECT_EQ(frustum.m_planes[5].m_kNormal, NiPoint3::ZERO);
    EXPECT_EQ(CameraMessage3014().m_value, -1.0f);

    PhysicsMessage physics(9002);
    EXPECT_EQ(physics.m_worldIndex, 0u);
    PhysicsMessage9015 cast;
    EXPECT_EQ(cast.m_id, 9015u);
    EXPECT_EQ(cast.m_hitObjectId, 0u);
    PhysicsMessage9016 all;
    EXPECT_TRUE(all.m_hits.empty());

    NotificationRequest cancel(5046);
    EXPECT_EQ(cancel.m_id, 5046u);
    EXPECT_EQ(cancel.m_messageId, -1);
}

TEST(CatalogueRows, DefaultsOfTheFirstPart) {
    InputMessage6010 mouse;
    EXPECT_EQ(mouse.m_mouseX, 0);
    EXPECT_FALSE(mouse.m_force);
    EXPECT_FALSE(mouse.m_hold);
    EXPECT_TRUE(InputMessage6011().m_scaled);
    for (float axis : InputMessage6013().m_padAxes) EXPECT_EQ(axis, 0.0f);
    EXPECT_EQ(InputMessage6019().m_listener, nullptr);

    RenderMessage10037 pick;
    EXPECT_EQ(pick.m_pickGroup, 25u);
    EXPECT_FALSE(pick.m_flag);
    EXPECT_EQ(pick.m_pickedSceneObject, nullptr);
    EXPECT_EQ(pick.m_hitPoint, NiPoint3::ZERO);
    EXPECT_EQ(pick.m_normalOut, nullptr);
    EXPECT_FALSE(pick.m_answerHere);
    RenderMessage10039 size;
    EXPECT_EQ(size.m_width, 100u);
    EXPECT_EQ(size.m_height, 100u);

    RegisterUIListenerMessage listen;
    EXPECT_TRUE(listen.m_listenerName.empty());
    EXPECT_TRUE(listen.m_callback.IsEmpty());
    EXPECT_FALSE(listen.m_result);
    EXPECT_EQ(UIMessage14018().m_id, 14018u);
}

TEST(CatalogueRows, DefaultsOfTheSecondPart) {
    DBRowByIdRequest row;
    EXPECT_EQ(row.m_keyColumn, "id");
    EXPECT_EQ(row.m_key, -1);
    EXPECT_EQ(row.m_result.m_row, nullptr);
    EXPECT_EQ(GameObjMessage5038().m_template, -1);

    EXPECT_EQ(LevelMessage7004().m_name, "(invalid)");
    LevelMessage7152 light;
    EXPECT_EQ(light.m_blendTime, 10.0f);
    EXPECT_FALSE(light.m_all);
    EXPECT_FALSE(light.m_hasAmbient);
    EXPECT_TRUE(light.m_cullSettings.empty());
    EXPECT_EQ(light.m_minDrawDistances.m_first[0], -1.0f);
    EXPECT_EQ(light.m_maxDrawDistances.m_second[2], -1.0f);
    LevelMessage7153 report;
    EXPECT_FALSE(report.m_fogEnabled);
    EXPECT_EQ(report.m_lightDirection, NiPoint3::ZERO);
    PointerPayloadMessage environment(PointerPayloadMessage::kRenderEnvironmentId, 1000);
    EXPECT_EQ(environment.m_id, 10062u);
    EXPECT_EQ(environment.GetNumber(), 1000u);
    EXPECT_EQ(LevelMessage7164().m_word, 12u);
    EXPECT_EQ(LevelMessage7164().m_scene, ZatSceneID(-1, 0));
    LevelMessage7215 zone;
    EXPECT_EQ(zone.m_zone, ZatZoneID());
    EXPECT_TRUE(zone.m_flag1);
    EXPECT_EQ(LevelMessage7225().m_path, nullptr);

    RenderMessage10003 fog;
    EXPECT_EQ(fog.m_near, 50.0f);
    EXPECT_EQ(fog.m_far, 800.0f);
    EXPECT_EQ(fog.m_colour, NiPoint3(0.75f, 0.88f, 0.91f));
    RenderMessage10023 model;
    EXPECT_EQ(model.m_path[0], '\0');
    EXPECT_EQ(model.m_rotation, NiMatrix3::IDENTITY);
    EXPECT_TRUE(model.m_flag1);
    EXPECT_EQ(RenderMessage10030().m_rotation, NiQuaternion::IDENTITY);
    EXPECT_EQ(RenderMessage10036().m_value, 13u);
    RenderMessage10038 target;
    EXPECT_EQ(target.m_width, 512u);
    EXPECT_EQ(target.m_colour, NiColorA(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(RenderMessage10049().m_colour1, NiColorA::BLACK);
    EXPECT_EQ(RenderMessage10050().m_name, "(none)");
    EXPECT_EQ(RenderMessage10053().m_word6, 1u);
    EXPECT_EQ(RenderMessage10055().m_value, -1);

    EXPECT_EQ(SoundMessage13036().m_value, 1.0f);

    ResMgrMessage11000 load;
    EXPECT_EQ(load.m_replyEventId, 11022u);
    EXPECT_EQ(load.m_replyInterface, -1);
    EXPECT_EQ(load.m_callback, nullptr);
    EXPECT_EQ(load.m_loadOptions.m_id, 11007u);
    EXPECT_EQ(load.m_loadOptions.m_value3, 1.5f);
    EXPECT_EQ(load.m_loadOptions.m_word1, 2u);
    EXPECT_EQ(load.m_priorityPosition, NiPoint3(-999.0f, -999.0f, -999.0f));
    EXPECT_EQ(load.m_scale, 1.0f);
    EXPECT_TRUE(load.m_reportMissing);
    EXPECT_FALSE(load.m_fetchOnly);
    EXPECT_EQ(ResMgrLoadFileMessage().m_data, nullptr);
}

struct PostedCase {
    InterfaceMessage* (*make)();
    std::uint32_t id;
};

template <class T, T* (*New)()>
InterfaceMessage* MakePosted() {
    return New();
}

TEST(CatalogueRows, AllocationFunctionsMakeNewMessages) {
    const PostedCase cases[] = {
        {&MakePosted<GameObjMessage5012, &NewGameObjMessage5012>, 5012},
        {&MakePosted<GameObjMessage5033, &NewGameObjMessage5033>, 5033},
        {&MakePosted<LevelMessage7004, &NewLevelMessage7004>, 7004},
        {&MakePosted<LevelMessage7204, &NewLevelMessage7204>, 7204},
        {&MakePosted<LevelMessage7205, &NewLevelMessage7205>, 7205},
        {&MakePosted<LevelMessage7211, &NewLevelMessage7211>, 7211},
        {&MakePosted<RenderMessage10000, &NewRenderMessage10000>, 10000},
        {&MakePosted<RenderMessage10001, &NewRenderMessage10001>, 10001},
        {&MakePosted<RenderMessage10003, &NewRenderMessage10003>, 10003},
        {&MakePosted<RenderMessage10009, &NewRenderMessage10009>, 10009},
        {&MakePosted<RenderMessage10020, &NewRenderMessage10020>, 10020},
        {&MakePosted<RenderMessage10023, &NewRenderMessage10023>, 10023},
        {&MakePosted<RenderMessage10024, &NewRenderMessage10024>, 10024},
        {&MakePosted<RenderMessage10036, &NewRenderMessage10036>, 10036},
        {&MakePosted<RenderMessage10049, &NewRenderMessage10049>, 10049},
        {&MakePosted<RenderMessage10050, &NewRenderMessage10050>, 10050},
        {&MakePosted<RenderMessage10051, &NewRenderMessage10051>, 10051},
        {&MakePosted<RenderMessage10052, &NewRenderMessage10052>, 10052},
        {&MakePosted<RenderMessage10057, &NewRenderMessage10057>, 10057},
        {&MakePosted<RenderMessage10060, &NewRenderMessage10060>, 10060},
        {&MakePosted<UIMessage14003, &NewUIMessage14003>, 14003},
        {&MakePosted<UIMessage14016, &NewUIMessage14016>, 14016},
        {&MakePosted<UIMessage14069, &NewUIMessage14069>, 14069},
        {&MakePosted<UIMessage14135, &NewUIMessage14135>, 14135},
    };
    for (const PostedCase& c : cases) {
        std::unique_ptr<InterfaceMessage> message(c.make());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->m_id, c.id);
    }
}

TEST(CatalogueRows, APostedRenderMessage10009CarriesItsOwnEmbeddedBlock) {
    int deletions = 0;
    {
        std::unique_ptr<InterfaceMessage> posted(NewRenderMessage10009());
        auto& message = static_cast<RenderMessage10009&>(*posted);
        EXPECT_EQ(message.m_block.m_id, 10006u);
        EXPECT_EQ(message.m_block.m_value, 0u);
        EXPECT_EQ(message.m_colour, NiColorA::BLACK);
        EXPECT_TRUE(message.m_flag2);
        message.m_object = new CatalogueProbeObject(deletions);
    }
    EXPECT_EQ(deletions, 1);  // deleting the message released its reference
}

TEST(CatalogueRows, RenderMessage10056OwnsAnEngineCamera) {
    auto message = std::make_unique<RenderMessage10056>();
    EXPECT_EQ(message->m_id, 10056u);
    EXPECT_EQ(message->m_camera.GetViewFrustum(), NiFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 2.0f));
    EXPECT_EQ(message->m_camera.GetViewPort(), NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(message->m_camera.GetRefCount(), 0u);
    message->m_camera.SetViewFrustum(NiFrustum(-1.0f, 1.0f, 1.0f, -1.0f, 0.01f, 1000.0f));
    EXPECT_EQ(message->m_camera.GetViewFrustum().m_fNear, 0.1f);
    message.reset();  // the camera goes with the message
}

TEST(CatalogueRows, ACopiedRenderMessage10023KeepsItsReferences) {
    int deletions = 0;
    auto original = std::make_unique<RenderMessage10023>();
    original->m_object1 = new CatalogueProbeObject(deletions);
    original->m_object2 = new CatalogueProbeObject(deletions);
    original->m_config.SetInt32(u"lod", 2);
    original->m_path[0] = 'a';

    RenderMessage10023 copy(*original);
    RenderMessage10023 assigned;
    assigned = *original;
    EXPECT_EQ(copy.m_object1->GetRefCount(), 3u);
    original.reset();
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(copy.m_path[0], 'a');
    EXPECT_EQ(copy.m_config.GetEntry(u"lod").Kind(), assigned.m_config.GetEntry(u"lod").Kind());

    assigned.m_object1 = nullptr;  // an overwritten reference is released
    EXPECT_EQ(copy.m_object1->GetRefCount(), 1u);
    { RenderMessage10023 gone(std::move(copy)); }
    EXPECT_EQ(deletions, 1);  // object1 had no other holder; object2 is still held by `assigned`
    assigned = RenderMessage10023();
    EXPECT_EQ(deletions, 2);
}

TEST(CatalogueRows, AFreshPathBufferIsEmpty) {
    // Heap memory is dirtied first so that a buffer left uninitialised would show.
    void* block = ::operator new(sizeof(RenderMessage10023));
    std::memset(block, 'x', sizeof(RenderMessage10023));
    auto* message = new (block) RenderMessage10023();
    EXPECT_EQ(message->m_path[0], '\0');
    EXPECT_EQ(message->m_path[259], '\0');
    message->~RenderMessage10023();
    ::operator delete(block);
}

}  // namespace
