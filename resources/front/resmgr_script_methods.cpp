// The methods of the "RESMGR" script object.
//
// A script error unwinds with longjmp past the native frames without running
// their destructors, so each method raises only while its frame holds no
// owning object: checks that may raise come first, and work that builds
// requests runs in helpers that return before anything is raised.
#include <lua.hpp>

#include <cstdio>
#include <string>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/namevalue/namevalue_script.h"
#include "client/core/requests/load_object_flags.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/script/script_number.h"
#include "client/core/script_state.h"
#include "client/core/util/text_convert.h"
#include "resources/front/file_blobs.h"
#include "resources/front/resmgr_interface.h"
#include "resources/front/resource_ids.h"

namespace resmgr_script_detail {

constexpr const char* kLoadLevelNilMessage =
    "l2cLoadLevel - nil was passed in for the Res Manager.  Did you use . instead of : ?";
constexpr const char* kLoadObjectNilMessage =
    "l2cLoadObject - nil was passed in for the Res Manager.  Did you use . instead of : ?";
constexpr const char* kGetFilesInDirMessage = "ResMgr GetFilesInDir: Specify which directory to search";
constexpr const char* kConfigDataNotATableMessage = "l2cLoadObject - configData must be a table";

ZatResMgr2Interface* SelfOf(lua_State* state) {
    return static_cast<ZatResMgr2Interface*>(ScriptCheckUserdata(state, 1, kResMgrScriptTypeName));
}

// Raises the text on top of the stack (a Lua string, so nothing native owns
// it) as the script error, or keeps it as the pending error outside a
// protected call. Returns the results of a method that gives none.
int RaiseTopAsScriptError(lua_State* state) {
    ScriptSubmitOrDefer(state, lua_tostring(state, -1));
    lua_pop(state, 1);
    return 0;
}

// The fields of a LoadObject description that hold plain values.
struct LoadObjectFields {
    std::int32_t objectTemplate = -1;
    bool isLocalPlayer = false;
    bool dynamicPhysics = false;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float rw = 1.0f, rx = 0.0f, ry = 0.0f, rz = 0.0f;
    float scale = 1.0f;
    std::int32_t orvoBrickID = 0;
    std::int32_t orvoColorID = 0;
    bool isBMPaletteObject = false;
    std::int32_t objType = 0;
    bool bIsSmashable = false;
    bool bDelayedLoad = false;
    std::uint64_t ownerId = 0;
};

// Pushes field `name` of the table at `index`; false (nothing left on the
// stack) when it is nil.
bool PushField(lua_State* state, int index, const char* name) {
    lua_getfield(state, index, name);
    if (!lua_isnil(state, -1)) return true;
    lua_pop(state, 1);
    return false;
}

void ReadInteger(lua_State* state, const char* name, std::int32_t& out) {
    if (!PushField(state, 2, name)) return;
    out = ScriptNumberToInt32(ScriptGetNumber(state, -1));
    lua_pop(state, 1);
}

void ReadFloat(lua_State* state, const char* name, float& out) {
    if (!PushField(state, 2, name)) return;
    out = static_cast<float>(ScriptGetNumber(state, -1));
    lua_pop(state, 1);
}

// Another type than boolean raises the VM's type error.
void ReadBool(lua_State* state, const char* name, bool& out) {
    if (!PushField(state, 2, name)) return;
    out = ScriptStackGetBool(state, lua_gettop(state));
    lua_pop(state, 1);
}

// Reads every plain field; may raise (the caller owns nothing yet).
void ReadLoadObjectFields(lua_State* state, LoadObjectFields& fields) {
    ReadInteger(state, "objectTemplate", fields.objectTemplate);
    ReadBool(state, "isLocalPlayer", fields.isLocalPlayer);
    ReadBool(state, "dynamicPhysics", fields.dynamicPhysics);
    ReadFloat(state, "x", fields.x);
    ReadFloat(state, "y", fields.y);
    ReadFloat(state, "z", fields.z);
    ReadFloat(state, "rw", fields.rw);
    ReadFloat(state, "rx", fields.rx);
    ReadFloat(state, "ry", fields.ry);
    ReadFloat(state, "rz", fields.rz);
    ReadFloat(state, "scale", fields.scale);
    ReadInteger(state, "orvoBrickID", fields.orvoBrickID);
    ReadInteger(state, "orvoColorID", fields.orvoColorID);
    ReadBool(state, "isBMPaletteObject", fields.isBMPaletteObject);
    ReadInteger(state, "objType", fields.objType);
    ReadBool(state, "bIsSmashable", fields.bIsSmashable);
    ReadBool(state, "bDelayedLoad", fields.bDelayedLoad);
    if (PushField(state, 2, "owner")) {
        const ScriptObjectIdReader reader = GetScriptObjectIdReader();
        if (reader != nullptr) fields.ownerId = reader(state, lua_gettop(state));
        lua_pop(state, 1);
    }
}

// Stores the fields of the "configData" table into the store. False, with the
// error text pushed, when the value is no table or holds a nested table.
bool ConvertConfigData(lua_State* state, NameValue& config) {
    if (!PushField(state, 2, "configData")) return true;
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        lua_pushstring(state, kConfigDataNotATableMessage);
        return false;
    }
    const int table = lua_gettop(state);
    lua_pushnil(state);
    while (lua_next(state, table) != 0) {
        const int keyType = lua_type(state, -2);
        if (keyType == LUA_TSTRING || keyType == LUA_TNUMBER) {
            const int top = lua_gettop(state);
            config.StoreScriptValue(state, WidenAsciiString(ScriptStackGetString(state, -2)));
            if (config.NestedTableError()) {
                // The refusal text is on top; keep it alone above the table's level.
                lua_replace(state, table);
                lua_settop(state, table);
                return false;
            }
            lua_settop(state, top);
        }
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    return true;
}

// Builds and hands over the load-object request; pushes the new id as
// decimal text. False, with the error text pushed, when configData fails.
bool LoadObject(lua_State* state, ZatResMgr2Interface& self, const LoadObjectFields& fields) {
    ResMgrRequest11005 request;
    if (!ConvertConfigData(state, request.m_config)) return false;

    // A new object id (kind 0) from the game-object interface.
    GameObjMessage5020 newId;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &newId);
    const std::uint64_t objectId = newId.m_objectId;

    request.m_objectId = objectId;
    request.m_template = fields.objectTemplate;
    request.m_flags[kLoadObjectLocalPlayer] = fields.isLocalPlayer ? 1 : 0;
    request.m_flags[kLoadObjectDynamicPhysics] = fields.dynamicPhysics ? 1 : 0;
    request.m_flags[kLoadObjectPaletteObject] = fields.isBMPaletteObject ? 1 : 0;
    request.m_flags[kLoadObjectSmashable] = fields.bIsSmashable ? 1 : 0;
    request.m_flags[kLoadObjectDelayedLoad] = fields.bDelayedLoad ? 1 : 0;
    request.m_position = NiPoint3(fields.x, fields.y, fields.z);
    request.m_rotation = {fields.rx, fields.ry, fields.rz, fields.rw};
    request.m_scale = fields.scale;
    request.m_word4 = static_cast<std::uint32_t>(fields.orvoBrickID);
    request.m_word5 = static_cast<std::uint32_t>(fields.orvoColorID);
    request.m_word6 = static_cast<std::uint32_t>(fields.objType);
    request.m_value64 = fields.ownerId;
    self.HandleMessage(&request);

    char text[24];
    std::snprintf(text, sizeof(text), "%llu", static_cast<unsigned long long>(objectId));
    lua_pushstring(state, text);
    return true;
}

// Dispatches the listing request and pushes the answer as a table.
void ListFiles(lua_State* state, const char* folder, const char* pattern, bool recursive) {
    ResMgrMessage11060 request;
    request.m_folder = folder;
    if (pattern != nullptr) request.m_pattern = pattern;
    request.m_recursive = recursive ? 1 : 0;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_RESMGR, &request);
    lua_createtable(state, static_cast<int>(request.m_files.size()), 0);
    int key = 1;
    for (const std::string& file : request.m_files) {
        lua_pushlstring(state, file.data(), file.size());
        lua_rawseti(state, -2, key++);
    }
}

}  // namespace resmgr_script_detail

int ResMgrScriptLoadLevel(lua_State* state) {
    using namespace resmgr_script_detail;
    ZatResMgr2Interface* self = SelfOf(state);
    if (self == nullptr) {
        ScriptSubmitOrDefer(state, kLoadLevelNilMessage);
        return 0;
    }
    // The integer sign-extended: a negative zone gives clone 0xFFFFFFFF.
    const std::int64_t zone = ScriptNumberToInt32(ScriptGetNumber(state, 2));
    ResMgrMessage11003 request;
    request.m_zone = MakeZoneId(zone);
    self->HandleMessage(&request);
    return 0;
}

int ResMgrScriptLoadObject(lua_State* state) {
    using namespace resmgr_script_detail;
    ZatResMgr2Interface* self = SelfOf(state);
    if (self == nullptr) {
        ScriptSubmitOrDefer(state, kLoadObjectNilMessage);
        return 0;
    }
    luaL_checktype(state, 2, LUA_TTABLE);
    LoadObjectFields fields;
    ReadLoadObjectFields(state, fields);
    if (!LoadObject(state, *self, fields)) return RaiseTopAsScriptError(state);
    return 1;
}

int ResMgrScriptGetFilesInDir(lua_State* state) {
    using namespace resmgr_script_detail;
    if (lua_gettop(state) < 2) {
        ScriptSubmitOrDefer(state, kGetFilesInDirMessage);
        return 0;
    }
    const char* folder = lua_tostring(state, 2);
    if (folder == nullptr || folder[0] == '\0') {
        lua_newtable(state);
        return 1;
    }
    if (!IsScriptListableFolder(folder)) {
        Logger::Get()->LogChannel(
            3, kLogChannelResource,
            u"ResMgr GetFilesInDir: refused the folder [%S]: not a relative folder of the resources", folder);
        lua_newtable(state);
        return 1;
    }
    const char* pattern = lua_gettop(state) >= 3 ? lua_tostring(state, 3) : nullptr;
    const bool recursive = lua_gettop(state) >= 4 && lua_toboolean(state, 4) != 0;
    ListFiles(state, folder, pattern, recursive);
    return 1;
}

bool IsScriptListableFolder(const std::string& folder) {
    if (folder.empty()) return true;
    std::string trimmed = folder;
    while (!trimmed.empty() && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
    return IsSafeRelativeBlobPath(Utf8StringToWide(trimmed));
}
