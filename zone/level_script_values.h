#pragma once
// Environment values between the level and its scripts: the table shapes the
// "LEVEL" methods read and push.
//   colour table:        "r", "g", "b"
//   position table:      "x", "y", "z"
//   rotation table:      "x", "y", "z", "w"
//   draw-distance table: "fogNear", "fogFar", "postFogSolid", "postFogFade",
//                        "staticObjectDistance", "dynamicObjectDistance"
// A set of draw distances is a SixFloatRecord: its first triple holds fogNear,
// fogFar and postFogSolid, its second postFogFade, staticObjectDistance and
// dynamicObjectDistance; -1.0 means "not set".
#include <cstddef>

struct lua_State;
class NiPoint3;
class NiQuaternion;
class SixFloatRecord;

inline constexpr std::size_t kSceneDrawDistanceCount = 6;
// The script names of the six draw distances, in record order.
extern const char* const kSceneDrawDistanceNames[kSceneDrawDistanceCount];

// The draw distance at the index (0 to 5, record order).
float& SceneDrawDistance(SixFloatRecord& record, std::size_t index);
float SceneDrawDistance(const SixFloatRecord& record, std::size_t index);

// Adds to the table on top of the stack a field `name` holding a new table of
// the six distances and "n" = 6.
void PushSceneDrawDistances(lua_State* state, const char* name, const SixFloatRecord& distances);

// Reads the field of the table on top of the stack: present and not nil gives
// true and the value as a float (a value that is not a number reads as 0);
// otherwise false. The stack is left as it was; a top that is not a table
// gives false.
bool GetScriptNumberField(lua_State* state, const char* field, float& value);

// Each pushes one new table.
void LevelScriptPushColor(lua_State* state, const NiPoint3& color);
void LevelScriptPushPosition(lua_State* state, const NiPoint3& position);
void LevelScriptPushRotation(lua_State* state, const NiQuaternion& rotation);

// The table at the index read as three numbers: its fields `names` (a missing
// or non-numeric field gives 0). False, with the value untouched, for a value
// that is not a table.
bool LevelScriptReadTriple(lua_State* state, int index, const char* const names[3], NiPoint3& value);
// The vector argument at the index: a table's "x", "y", "z", read as above.
bool LevelScriptReadVector(lua_State* state, int index, NiPoint3& vector);
