#pragma once
// The script methods of "LEVEL" (script type "ZatLevelInterface") after
// "SetSkyDome". Argument 1 is the LEVEL object, the others follow; each
// returns its count of results. Each turns its arguments into a level or
// render request and the answer into script values.
//
// Wrong argument types never raise from here unless a method says so: a name
// that is not a string or a vector that is not a table sends nothing and logs
// one line (a getter then pushes nil as its one result); a number argument of
// another type reads as 0; a flag argument is false only for nil and false.
#include <cstddef>

struct lua_State;
class NiPoint3;
class NiQuaternion;

// "SetLights" (2 to 29): seven pairs of a present flag and a value (ambient,
// directional, specular and upper hemisphere colours, light position, fog
// colour, draw distances as twelve numbers), a skydome flag and name, the blend
// time. Only the values whose flag is true apply. Dispatches LevelMessage7152.
// A flag at 2, 4, ..., 14 that is not a boolean is reported to the script host
// and nothing is sent.
int LevelScriptSetLights(lua_State* state);
// "FadeEffect" (2-10 numbers: start colour r, g, b, a; end colour r, g, b, a;
// seconds; 11 flag): posts RenderMessage10049, priority 0.05.
int LevelScriptFadeEffect(lua_State* state);
// "CLUTEffect" (2 texture name, 3-5 numbers, 6 flag): posts RenderMessage10050
// with "textures/fx/" + name, priority 0.05.
int LevelScriptCLUTEffect(lua_State* state);
// "BlurEffect" (2-4 numbers, 5 flag): posts RenderMessage10051, priority 0.05.
int LevelScriptBlurEffect(lua_State* state);
// "SetRenderEnvironment" (2 integer): dispatches render request 10062.
int LevelScriptSetRenderEnvironment(lua_State* state);
// "GetPathWaypoints" (2 path name): one result, a table of {pos, rot} per
// waypoint, or nil when no path has the name.
int LevelScriptGetPathWaypoints(lua_State* state);
// "GetSceneAtPos" (2 position): one result, the scene index at the position
// (-1 for none).
int LevelScriptGetSceneAtPos(lua_State* state);
// "GetCinematicInfo" (2 path name): one result, the path's duration in
// seconds, or nil when no path has the name.
int LevelScriptGetCinematicInfo(lua_State* state);
// "GetCurrentZoneID": one result, the loaded zone's map id (0 outside a zone).
int LevelScriptGetCurrentZoneID(lua_State* state);
// "AttachCameraParticles" (2 effect name, 3 offset): dispatches 7276.
int LevelScriptAttachCameraParticles(lua_State* state);
// "DetachCameraParticles" (2 effect name): dispatches 7277.
int LevelScriptDetachCameraParticles(lua_State* state);
// "GetEnvironmentSettings": one result, the table of the environment values
// (LevelMessage7153) with "n" = 9.
int LevelScriptGetEnvironmentSettings(lua_State* state);
// "ModifyEnvironmentSettings" (2 table): dispatches LevelMessage7152 with the
// values the table gives. A colour, position or draw-distance table that lacks
// a field is not applied and reported to the script host after the others
// have been sent.
int LevelScriptModifyEnvironmentSettings(lua_State* state);

// What the path methods read of the path object that request 7225 answers.
// The zone's path code installs it; until then a found path reads as having
// no waypoints and a duration of 0.
struct LevelScriptPathAccess {
    std::size_t (*waypointCount)(const void* path) = nullptr;
    // False when there is no waypoint at the index.
    bool (*waypoint)(const void* path, std::size_t index, NiPoint3& position,
                     NiQuaternion& rotation) = nullptr;
    // The path's cycle duration in seconds.
    float (*duration)(const void* path) = nullptr;
};
void SetLevelScriptPathAccess(const LevelScriptPathAccess& access);
const LevelScriptPathAccess& GetLevelScriptPathAccess();
