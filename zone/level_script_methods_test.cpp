// The "LEVEL" script methods in a real script state: what each sends for its
// arguments and what the script gets back. The level, render and script
// interfaces are stand-ins that record what reaches them.
#include "zone/level_script_methods.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/pointer_payload_message.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_12000.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/script_state.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"
#include "zone/level_script_values.h"
#include "zone/zat_level_interface.h"

namespace {

struct FakePath {
    std::vector<NiPoint3> positions;
    std::vector<NiQuaternion> rotations;
    float duration = 0.0f;
};

std::size_t FakeWaypointCount(const void* path) {
    return static_cast<const FakePath*>(path)->positions.size();
}

bool FakeWaypoint(const void* path, std::size_t index, NiPoint3& position, NiQuaternion& rotation) {
    const auto* fake = static_cast<const FakePath*>(path);
    if (index >= fake->positions.size()) return false;
    position = fake->positions[index];
    rotation = fake->rotations[index];
    return true;
}

float FakeDuration(const void* path) { return static_cast<const FakePath*>(path)->duration; }

// The render stand-in also keeps the priority of each posted request.
class RecordingRenderInterface : public ScopedAnsweringInterface {
public:
    explicit RecordingRenderInterface(Handler handler)
        : ScopedAnsweringInterface(ZAT_MAIN_INTERFACE_RENDER, std::move(handler)) {}
    void PostMessage(float priority, InterfaceMessage* message) override {
        m_priorities.push_back(priority);
        ScopedAnsweringInterface::PostMessage(priority, message);
    }
    std::vector<float> m_priorities;
};

class LevelScriptMethods : public ::testing::Test {
protected:
    void SetUp() override {
        m_lua = luaL_newstate();
        luaL_openlibs(m_lua);
        ZatLevelInterface level;  // the method table is the type's, not the object's
        luaL_register(m_lua, "LEVEL", level.GetScriptMethods());
        lua_pop(m_lua, 1);
        LevelScriptPathAccess access;
        access.waypointCount = &FakeWaypointCount;
        access.waypoint = &FakeWaypoint;
        access.duration = &FakeDuration;
        SetLevelScriptPathAccess(access);
    }
    void TearDown() override {
        lua_close(m_lua);
        SetLevelScriptPathAccess(LevelScriptPathAccess{});
    }

    // Runs the chunk as the script host does (marked as a protected call) or
    // as a plain call; answers the error text, empty when none.
    std::string Run(const char* code, bool asHost = true) {
        if (luaL_loadstring(m_lua, code) != 0) return std::string("load: ") + lua_tostring(m_lua, -1);
        const int result = asHost ? ScriptProtectedCall(m_lua, 0, 0, 0) : lua_pcall(m_lua, 0, 0, 0);
        std::string error;
        if (result != 0) {
            error = lua_isstring(m_lua, -1) ? lua_tostring(m_lua, -1) : "(no message)";
            lua_pop(m_lua, 1);
        }
        EXPECT_EQ(lua_gettop(m_lua), 0);
        return error;
    }
    double Number(const char* global) {
        lua_getglobal(m_lua, global);
        const double value = lua_tonumber(m_lua, -1);
        lua_pop(m_lua, 1);
        return value;
    }
    bool Truth(const char* code) {
        const std::string chunk = std::string("truth = ") + code;
        EXPECT_EQ(Run(chunk.c_str()), "") << code;
        lua_getglobal(m_lua, "truth");
        const bool value = lua_toboolean(m_lua, -1) != 0;
        lua_pop(m_lua, 1);
        return value;
    }
    template <class Request>
    std::unique_ptr<Request> PopPosted(std::uint32_t id) {
        std::unique_ptr<InterfaceMessage> posted(m_render.PopMessage());
        if (posted == nullptr || posted->m_id != id) return nullptr;
        return std::unique_ptr<Request>(static_cast<Request*>(posted.release()));
    }

    bool AnswerLevel(InterfaceMessage* message) {
        m_levelIds.push_back(message->m_id);
        switch (message->m_id) {
            case LevelMessage7152::kId:
                m_lights = *static_cast<LevelMessage7152*>(message);
                return true;
            case LevelMessage7153::kId:
                *static_cast<LevelMessage7153*>(message) = m_report;
                return true;
            case LevelMessage7185::kId: {
                auto* request = static_cast<LevelMessage7185*>(message);
                m_scenePosition = request->m_vector;
                if (!m_sceneAnswered) return false;
                request->m_word1 = m_sceneIndex;
                return true;
            }
            case LevelRequest7197::kId:
                if (!m_zoneAnswered) return false;
                static_cast<LevelRequest7197*>(message)->m_objectId = m_zone;
                return true;
            case LevelMessage7225::kId: {
                auto* request = static_cast<LevelMessage7225*>(message);
                m_pathNames.push_back(request->m_pathName);
                auto found = m_paths.find(request->m_pathName);
                if (found == m_paths.end()) return false;
                request->m_path = &found->second;
                return true;
            }
            case LevelMessage7276::kId:
                m_attach = *static_cast<LevelMessage7276*>(message);
                return true;
            case LevelMessage7277::kId:
                m_detachName = static_cast<LevelMessage7277*>(message)->m_name;
                return true;
            default:
                return true;
        }
    }

    lua_State* m_lua = nullptr;
    std::vector<std::uint32_t> m_levelIds;
    std::optional<LevelMessage7152> m_lights;
    LevelMessage7153 m_report;
    NiPoint3 m_scenePosition{0.0f, 0.0f, 0.0f};
    bool m_sceneAnswered = true;
    std::uint32_t m_sceneIndex = 0;
    bool m_zoneAnswered = true;
    std::uint64_t m_zone = 0;
    std::map<std::u16string, FakePath> m_paths;
    std::vector<std::u16string> m_pathNames;
    std::optional<LevelMessage7276> m_attach;
    std::string m_detachName;
    std::optional<std::uintptr_t> m_renderEnvironment;
    ScriptState m_scriptManager;

    ScopedAnsweringInterface m_level{ZAT_MAIN_INTERFACE_LEVEL,
                                     [this](InterfaceMessage* message) { return AnswerLevel(message); }};
    RecordingRenderInterface m_render{[this](InterfaceMessage* message) {
        if (message->m_id != PointerPayloadMessage::kRenderEnvironmentId) return false;
        m_renderEnvironment = static_cast<PointerPayloadMessage*>(message)->GetNumber();
        return true;
    }};
    ScopedAnsweringInterface m_script{ZAT_MAIN_INTERFACE_SCRIPT, [this](InterfaceMessage* message) {
                                          if (message->m_id != ScriptStateRequest::kId) return false;
                                          static_cast<ScriptStateRequest*>(message)->m_state =
                                              &m_scriptManager;
                                          return true;
                                      }};
};

TEST_F(LevelScriptMethods, TheMethodTableHoldsTheFourteenMethodsInOrder) {
    static const char* const kNames[] = {"SetSkyDome",
                                         "SetLights",
                                         "FadeEffect",
                                         "CLUTEffect",
                                         "BlurEffect",
                                         "SetRenderEnvironment",
                                         "GetPathWaypoints",
                                         "GetSceneAtPos",
                                         "GetCinematicInfo",
                                         "GetCurrentZoneID",
                                         "AttachCameraParticles",
                                         "DetachCameraParticles",
                                         "GetEnvironmentSettings",
                                         "ModifyEnvironmentSettings"};
    ZatLevelInterface level;
    const luaL_Reg* methods = level.GetScriptMethods();
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        ASSERT_NE(methods[i].name, nullptr) << i;
        EXPECT_STREQ(methods[i].name, kNames[i]);
        EXPECT_NE(methods[i].func, nullptr) << kNames[i];
    }
    EXPECT_EQ(methods[std::size(kNames)].name, nullptr);
    EXPECT_EQ(methods[std::size(kNames)].func, nullptr);
}

// ---- SetLights ----

TEST_F(LevelScriptMethods, SetLightsTakesEveryFlaggedValue) {
    ASSERT_EQ(Run("count = select('#', LEVEL:SetLights("
                  "true, {r = 0.1, g = 0.2, b = 0.3},"     // ambient
                  "true, 0xFF8000,"                        // directional, packed
                  "true, {r = 1, g = 1, b = 1},"           // specular
                  "true, {r = 0.5, g = 0.25, b = 0},"      // upper hemisphere
                  "true, {x = 10, y = 20, z = -30},"       // light position
                  "true, {r = 0.75, g = 0.88, b = 0.91},"  // fog
                  "true, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,"
                  "true, 'mesh/env/sky.nif', 2.5))"),
              "");
    EXPECT_EQ(Number("count"), 0);
    ASSERT_TRUE(m_lights.has_value());
    const LevelMessage7152& lights = *m_lights;
    EXPECT_FALSE(lights.m_all);
    EXPECT_TRUE(lights.m_hasAmbient);
    EXPECT_EQ(lights.m_ambient, NiPoint3(0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(lights.m_hasDirectional);
    EXPECT_EQ(lights.m_directional, NiPoint3(1.0f, 128.0f / 255.0f, 0.0f));
    EXPECT_TRUE(lights.m_hasSpecular);
    EXPECT_EQ(lights.m_specular, NiPoint3(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(lights.m_hasHemi);
    EXPECT_EQ(lights.m_hemi, NiPoint3(0.5f, 0.25f, 0.0f));
    EXPECT_TRUE(lights.m_hasLightPosition);
    EXPECT_EQ(lights.m_lightPosition, NiPoint3(10.0f, 20.0f, -30.0f));
    EXPECT_TRUE(lights.m_hasFogColor);
    EXPECT_EQ(lights.m_fogColor, NiPoint3(0.75f, 0.88f, 0.91f));
    EXPECT_TRUE(lights.m_hasDrawDistances);
    for (std::size_t i = 0; i < kSceneDrawDistanceCount; ++i) {  // minimum then maximum, pair by pair
        EXPECT_EQ(SceneDrawDistance(lights.m_minDrawDistances, i), static_cast<float>(2 * i + 1)) << i;
        EXPECT_EQ(SceneDrawDistance(lights.m_maxDrawDistances, i), static_cast<float>(2 * i + 2)) << i;
    }
    EXPECT_TRUE(lights.m_hasSkydome);
    EXPECT_EQ(lights.m_skydomeFilename, u"mesh/env/sky.nif");
    EXPECT_EQ(lights.m_blendTime, 2.5f);
    EXPECT_TRUE(lights.m_cullSettings.empty());
}

TEST_F(LevelScriptMethods, SetLightsWithEveryFlagFalseChangesNoValue) {
    ASSERT_EQ(Run("LEVEL:SetLights(false, {r = 1, g = 1, b = 1}, false, 0xFFFFFF, false, 1, false, 1,"
                  "false, {x = 1, y = 2, z = 3}, false, 1, false, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,"
                  "false, 'sky.nif', 4)"),
              "");
    ASSERT_TRUE(m_lights.has_value());
    const LevelMessage7152& lights = *m_lights;
    EXPECT_FALSE(lights.m_all);
    EXPECT_FALSE(lights.m_hasAmbient || lights.m_hasDirectional || lights.m_hasSpecular || lights.m_hasHemi ||
                 lights.m_hasLightPosition || lights.m_hasFogColor || lights.m_hasDrawDistances ||
                 lights.m_hasSkydome);
    EXPECT_TRUE(lights.m_cullSettings.empty());
    EXPECT_EQ(lights.m_ambient, NiPoint3::ZERO);  // unflagged values are not even read
    EXPECT_EQ(lights.m_minDrawDistances.m_first[0], -1.0f);
    EXPECT_TRUE(lights.m_skydomeFilename.empty());
    EXPECT_EQ(lights.m_blendTime, 4.0f);
}

TEST_F(LevelScriptMethods, SetLightsWithAFlagThatIsNotABooleanSendsNothing) {
    EXPECT_EQ(Run("LEVEL:SetLights(true, 0, 1, 0)"),
              "bad argument #4 to 'SetLights' (boolean expected, got number)");
    EXPECT_FALSE(m_lights.has_value());
    // Outside the host's protected call the report waits as the pending error.
    EXPECT_EQ(Run("LEVEL:SetLights()", false), "");
    EXPECT_EQ(m_scriptManager.m_pendingError,
              "bad argument #2 to 'SetLights' (boolean expected, got no value)");
    EXPECT_FALSE(m_lights.has_value());
}

TEST_F(LevelScriptMethods, SetLightsLeavesAValueOfTheWrongShapeUnchanged) {
    ASSERT_EQ(Run("LEVEL:SetLights(true, 'red', false, 0, false, 0, false, 0, true, 5, false, 0, false,"
                  "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true, {}, nil)"),
              "");
    ASSERT_TRUE(m_lights.has_value());
    EXPECT_FALSE(m_lights->m_hasAmbient);
    EXPECT_FALSE(m_lights->m_hasLightPosition);
    EXPECT_FALSE(m_lights->m_hasSkydome);
    EXPECT_EQ(m_lights->m_blendTime, 10.0f);  // no blend time given: the default stays
}

// ---- render effects ----

TEST_F(LevelScriptMethods, FadeEffectPostsAScreenFade) {
    ASSERT_EQ(Run("LEVEL:FadeEffect(0, 0, 0, 1, 1, 1, 1, 0, 2.5, true)"), "");
    auto fade = PopPosted<RenderMessage10049>(10049);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->m_colour1, NiColorA(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(fade->m_colour2, NiColorA(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(fade->m_time, 2.5f);
    EXPECT_TRUE(fade->m_flag);
    EXPECT_EQ(m_render.m_priorities, std::vector<float>{0.05f});
}

TEST_F(LevelScriptMethods, CLUTEffectPostsTheTextureUnderTheEffectsFolder) {
    ASSERT_EQ(Run("LEVEL:CLUTEffect('sepia.dds', 0.5, 1, 2, true)"), "");
    auto clut = PopPosted<RenderMessage10050>(10050);
    ASSERT_NE(clut, nullptr);
    EXPECT_EQ(clut->m_name, "textures/fx/sepia.dds");
    EXPECT_EQ(clut->m_value1, 0.5f);
    EXPECT_EQ(clut->m_value2, 1.0f);
    EXPECT_EQ(clut->m_value3, 2.0f);
    EXPECT_TRUE(clut->m_flag);
    EXPECT_EQ(m_render.m_priorities, std::vector<float>{0.05f});

    ASSERT_EQ(Run("LEVEL:CLUTEffect({}, 1, 2, 3, true)"), "");
    EXPECT_TRUE(m_render.m_queue.Empty());
}

TEST_F(LevelScriptMethods, BlurEffectPostsItsThreeNumbersAndFlag) {
    ASSERT_EQ(Run("LEVEL:BlurEffect(1, 2, 3, false)"), "");
    auto blur = PopPosted<RenderMessage10051>(10051);
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->m_value1, 1.0f);
    EXPECT_EQ(blur->m_value2, 2.0f);
    EXPECT_EQ(blur->m_value3, 3.0f);
    EXPECT_FALSE(blur->m_flag);
    EXPECT_EQ(m_render.m_priorities, std::vector<float>{0.05f});
}

TEST_F(LevelScriptMethods, SetRenderEnvironmentDispatchesTheNumber) {
    ASSERT_EQ(Run("LEVEL:SetRenderEnvironment(1000)"), "");
    ASSERT_TRUE(m_renderEnvironment.has_value());
    EXPECT_EQ(*m_renderEnvironment, 1000u);
    EXPECT_TRUE(m_render.m_queue.Empty());  // answered at once, not queued
}

// ---- queries ----

TEST_F(LevelScriptMethods, GetSceneAtPosAnswersTheSceneIndex) {
    m_sceneIndex = 3;
    ASSERT_EQ(Run("scene = LEVEL:GetSceneAtPos({x = 12, y = 99, z = -4})"), "");
    EXPECT_EQ(m_scenePosition, NiPoint3(12.0f, 99.0f, -4.0f));
    EXPECT_EQ(Number("scene"), 3);

    m_sceneAnswered = false;  // unanswered: no scene
    ASSERT_EQ(Run("scene = LEVEL:GetSceneAtPos({x = 1, y = 2, z = 3})"), "");
    EXPECT_EQ(Number("scene"), -1);
}

TEST_F(LevelScriptMethods, GetCurrentZoneIDAnswersTheMapId) {
    m_zone = (std::uint64_t{7} << 32) | (std::uint64_t{2} << 16) | 1100u;  // clone 7, instance 2, map 1100
    ASSERT_EQ(Run("zone = LEVEL:GetCurrentZoneID()"), "");
    EXPECT_EQ(Number("zone"), 1100);

    m_zone = 0;  // outside any zone
    ASSERT_EQ(Run("zone = LEVEL:GetCurrentZoneID()"), "");
    EXPECT_EQ(Number("zone"), 0);
    m_zoneAnswered = false;
    ASSERT_EQ(Run("zone = LEVEL:GetCurrentZoneID()"), "");
    EXPECT_EQ(Number("zone"), 0);
}

TEST_F(LevelScriptMethods, CameraParticlesAreAttachedAndDetachedByName) {
    ASSERT_EQ(Run("a = select('#', LEVEL:AttachCameraParticles('snow', {x = 0, y = 5, z = 1}))"), "");
    EXPECT_EQ(Number("a"), 0);
    ASSERT_TRUE(m_attach.has_value());
    EXPECT_EQ(m_attach->m_name, "snow");
    EXPECT_EQ(m_attach->m_point, NiPoint3(0.0f, 5.0f, 1.0f));

    ASSERT_EQ(Run("d = select('#', LEVEL:DetachCameraParticles('snow'))"), "");
    EXPECT_EQ(Number("d"), 0);
    EXPECT_EQ(m_detachName, "snow");
}

// ---- paths ----

TEST_F(LevelScriptMethods, GetPathWaypointsGivesPositionAndRotationPerWaypoint) {
    FakePath& path = m_paths[u"cam_intro"];
    path.positions = {NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3(4.0f, 5.0f, 6.0f)};
    path.rotations = {NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f), NiQuaternion(0.5f, 0.5f, -0.5f, 0.25f)};
    ASSERT_EQ(Run("points = LEVEL:GetPathWaypoints('cam_intro')"), "");
    EXPECT_EQ(m_pathNames, std::vector<std::u16string>{u"cam_intro"});
    EXPECT_TRUE(Truth("#points == 2"));
    EXPECT_TRUE(Truth("points[1].pos.x == 1 and points[1].pos.y == 2 and points[1].pos.z == 3"));
    EXPECT_TRUE(Truth("points[1].rot.w == 1 and points[1].rot.x == 0"));
    EXPECT_TRUE(Truth("points[2].pos.x == 4 and points[2].pos.z == 6"));
    EXPECT_TRUE(
        Truth("points[2].rot.w == 0.5 and points[2].rot.x == 0.5 and points[2].rot.y == -0.5 and "
              "points[2].rot.z == 0.25"));
}

TEST_F(LevelScriptMethods, AMissingPathGivesOneNilResult) {
    for (const char* method : {"GetPathWaypoints", "GetCinematicInfo"}) {
        const std::string code = std::string("n = select('#', LEVEL:") + method +
                                 "('nowhere')); v = LEVEL:" + method + "('nowhere')";
        ASSERT_EQ(Run(code.c_str()), "") << method;
        EXPECT_EQ(Number("n"), 1) << method;
        EXPECT_TRUE(Truth("v == nil")) << method;
    }
}

TEST_F(LevelScriptMethods, GetCinematicInfoAnswersThePathDuration) {
    m_paths[u"flyby"].duration = 12.5f;
    ASSERT_EQ(Run("d = LEVEL:GetCinematicInfo('flyby')"), "");
    EXPECT_EQ(Number("d"), 12.5);
}

// ---- environment ----

TEST_F(LevelScriptMethods, GetEnvironmentSettingsGivesTheTableOfValues) {
    m_report.m_specular = NiPoint3(0.1f, 0.2f, 0.3f);
    m_report.m_ambient = NiPoint3(0.4f, 0.5f, 0.6f);
    m_report.m_directional = NiPoint3(1.0f, 1.0f, 1.0f);
    m_report.m_hemi = NiPoint3(0.0f, 0.25f, 0.5f);
    m_report.m_lightPosition = NiPoint3(-1.0f, 100.0f, 2.0f);
    m_report.m_fogEnabled = true;
    m_report.m_fogColor = NiPoint3(0.75f, 0.875f, 0.5f);
    m_report.m_skydomeFilename = u"mesh/env/sky_night.nif";
    SceneDrawDistance(m_report.m_minDrawDistances, 0) = 10.0f;    // fogNear
    SceneDrawDistance(m_report.m_minDrawDistances, 3) = 0.5f;     // postFogFade
    SceneDrawDistance(m_report.m_maxDrawDistances, 5) = 8000.0f;  // dynamicObjectDistance
    ASSERT_EQ(
        Run("count = select('#', LEVEL:GetEnvironmentSettings()); env = LEVEL:GetEnvironmentSettings()"), "");
    EXPECT_EQ(Number("count"), 1);
    EXPECT_TRUE(Truth("env.n == 9"));
    EXPECT_TRUE(Truth("env.specular.r == 0.1 or math.abs(env.specular.r - 0.1) < 1e-7"));
    EXPECT_TRUE(Truth("env.ambient.g == 0.5 and env.directional.b == 1 and env.hemi.b == 0.5"));
    EXPECT_TRUE(
        Truth("env.lightPosition.x == -1 and env.lightPosition.y == 100 and env.lightPosition.z == 2"));
    EXPECT_TRUE(Truth("env.fogEnabled == true"));
    EXPECT_TRUE(Truth("env.fogColor.r == 0.75 and env.fogColor.g == 0.875 and env.fogColor.b == 0.5"));
    EXPECT_TRUE(Truth("env.skydomeFilename == 'mesh/env/sky_night.nif'"));
    EXPECT_TRUE(Truth("env.minDrawDistances.n == 6 and env.maxDrawDistances.n == 6"));
    EXPECT_TRUE(Truth("env.minDrawDistances.fogNear == 10 and env.minDrawDistances.postFogFade == 0.5"));
    EXPECT_TRUE(
        Truth("env.minDrawDistances.fogFar == -1 and env.maxDrawDistances.dynamicObjectDistance == 8000"));
    EXPECT_TRUE(
        Truth("env.maxDrawDistances.staticObjectDistance == -1 and env.maxDrawDistances.postFogSolid == -1"));
    int fields = 0;
    ASSERT_EQ(Run("fields = 0; for _ in pairs(env) do fields = fields + 1 end"), "");
    fields = static_cast<int>(Number("fields"));
    EXPECT_EQ(fields, 11);  // ten values and "n"
}

TEST_F(LevelScriptMethods, ModifyEnvironmentSettingsWithAnEmptyTableChangesNothing) {
    ASSERT_EQ(Run("LEVEL:ModifyEnvironmentSettings({})"), "");
    ASSERT_TRUE(m_lights.has_value());
    const LevelMessage7152& changes = *m_lights;
    EXPECT_FALSE(changes.m_all || changes.m_hasAmbient || changes.m_hasDirectional || changes.m_hasSpecular ||
                 changes.m_hasHemi || changes.m_hasLightPosition || changes.m_hasFogColor ||
                 changes.m_hasDrawDistances || changes.m_hasSkydome || changes.m_hasCullSettings);
    EXPECT_EQ(changes.m_blendTime, 10.0f);
    EXPECT_EQ(m_scriptManager.m_pendingError, "");
}

TEST_F(LevelScriptMethods, ModifyEnvironmentSettingsTakesEveryKey) {
    ASSERT_EQ(Run("LEVEL:ModifyEnvironmentSettings({"
                  "ambient = {r = 0.1, g = 0.2, b = 0.3}, directional = {r = 1, g = 0, b = 0},"
                  "specular = {r = 0, g = 1, b = 0}, hemi = {r = 0, g = 0, b = 1},"
                  "fogColor = {r = 0.5, g = 0.5, b = 0.5}, lightPosition = {x = 1, y = 2, z = 3},"
                  "blendTime = 3, skydomeFilename = 'mesh/env/sky.nif',"
                  "minDrawDistances = {fogNear = 1, fogFar = 2, postFogSolid = 3, postFogFade = 4,"
                  "                    staticObjectDistance = 5, dynamicObjectDistance = 6},"
                  "maxDrawDistances = {fogNear = 10, fogFar = 20, postFogSolid = 30, postFogFade = 40,"
                  "                    staticObjectDistance = 50, dynamicObjectDistance = 60}})"),
              "");
    ASSERT_TRUE(m_lights.has_value());
    const LevelMessage7152& changes = *m_lights;
    EXPECT_FALSE(changes.m_all);
    EXPECT_TRUE(changes.m_hasAmbient && changes.m_hasDirectional && changes.m_hasSpecular &&
                changes.m_hasHemi && changes.m_hasFogColor && changes.m_hasLightPosition &&
                changes.m_hasSkydome && changes.m_hasDrawDistances);
    EXPECT_EQ(changes.m_ambient, NiPoint3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(changes.m_directional, NiPoint3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(changes.m_specular, NiPoint3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(changes.m_hemi, NiPoint3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(changes.m_fogColor, NiPoint3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(changes.m_lightPosition, NiPoint3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(changes.m_blendTime, 3.0f);
    EXPECT_EQ(changes.m_skydomeFilename, u"mesh/env/sky.nif");
    for (std::size_t i = 0; i < kSceneDrawDistanceCount; ++i) {
        EXPECT_EQ(SceneDrawDistance(changes.m_minDrawDistances, i), static_cast<float>(i + 1)) << i;
        EXPECT_EQ(SceneDrawDistance(changes.m_maxDrawDistances, i), static_cast<float>(10 * (i + 1))) << i;
    }
}

struct IncompleteValueCase {
    const char* table;
    const char* error;
};

class ModifyEnvironmentIncomplete : public LevelScriptMethods,
                                    public ::testing::WithParamInterface<IncompleteValueCase> {};

// The incomplete value is reported, word for word; the complete ones (the
// directional colour here) still apply.
TEST_P(ModifyEnvironmentIncomplete, ReportsTheValueAndAppliesTheOthers) {
    const std::string code =
        std::string("LEVEL:ModifyEnvironmentSettings({directional = {r = 1, g = 0.5, b = 0}, ") +
        GetParam().table + "})";
    for (bool asHost : {true, false}) {
        m_lights.reset();
        m_scriptManager.m_pendingError.clear();
        const std::string raised = Run(code.c_str(), asHost);
        // Inside the host's call the report is raised; outside it waits.
        EXPECT_EQ(asHost ? raised : m_scriptManager.m_pendingError, GetParam().error);
        ASSERT_TRUE(m_lights.has_value());
        EXPECT_TRUE(m_lights->m_hasDirectional);
        EXPECT_EQ(m_lights->m_directional, NiPoint3(1.0f, 0.5f, 0.0f));
        EXPECT_FALSE(m_lights->m_hasAmbient);
        EXPECT_FALSE(m_lights->m_hasLightPosition);
        EXPECT_FALSE(m_lights->m_hasDrawDistances);
        EXPECT_EQ(m_lights->m_minDrawDistances.m_first[0], -1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    LevelScriptMethods, ModifyEnvironmentIncomplete,
    ::testing::Values(
        IncompleteValueCase{"ambient = {r = 1, b = 1}",
                            "Not all values provided for color variable ambient."},
        IncompleteValueCase{"ambient = 7", "Not all values provided for color variable ambient."},
        IncompleteValueCase{"lightPosition = {x = 1, y = 2}",
                            "Not all values provided for position variable lightPosition."},
        IncompleteValueCase{"minDrawDistances = {fogNear = 1, fogFar = 2, postFogSolid = 3, postFogFade = 4,"
                            " staticObjectDistance = 5}",
                            "Not all values provided for SceneDrawDistances."}));

TEST_F(LevelScriptMethods, ModifyEnvironmentSettingsReportsOnlyTheFirstIncompleteValue) {
    EXPECT_EQ(Run("LEVEL:ModifyEnvironmentSettings({fogColor = {}, hemi = {r = 1}, blendTime = 1})"),
              "Not all values provided for color variable fogColor.");
    ASSERT_TRUE(m_lights.has_value());
    EXPECT_FALSE(m_lights->m_hasFogColor || m_lights->m_hasHemi);
    EXPECT_EQ(m_lights->m_blendTime, 1.0f);
}

// ---- arguments of the wrong type ----

TEST_F(LevelScriptMethods, ArgumentsOfTheWrongTypeNeverCrash) {
    static const char* const kCalls[] = {
        "LEVEL:FadeEffect({}, 'a', nil, print)",
        "LEVEL:CLUTEffect()",
        "LEVEL:BlurEffect('x', {}, true)",
        "LEVEL:SetRenderEnvironment({})",
        "r = LEVEL:GetPathWaypoints({})",
        "r = LEVEL:GetSceneAtPos('here')",
        "r = LEVEL:GetCinematicInfo(nil)",
        "LEVEL:AttachCameraParticles('snow', 5)",
        "LEVEL:AttachCameraParticles({}, {x = 1})",
        "LEVEL:DetachCameraParticles(false)",
        "LEVEL:ModifyEnvironmentSettings('bright')",
        "LEVEL:ModifyEnvironmentSettings()",
        "LEVEL:ModifyEnvironmentSettings({skydomeFilename = {}, blendTime = 'slow'})",
    };
    for (const char* call : kCalls) EXPECT_EQ(Run(call), "") << call;
    // The names and vectors that were not names or vectors sent nothing.
    EXPECT_FALSE(m_attach.has_value());
    EXPECT_TRUE(m_detachName.empty());
    EXPECT_TRUE(m_pathNames.empty());
    EXPECT_EQ(m_scenePosition, NiPoint3::ZERO);
    ASSERT_TRUE(m_lights.has_value());  // only from the last call: a table
    EXPECT_FALSE(m_lights->m_hasSkydome);
    EXPECT_EQ(m_lights->m_blendTime, 10.0f);  // a blend time that is not a number keeps the default
}

}  // namespace
