// The script-table readers (FromLua) of the messages whose keys are read in
// an order of their own or with readers of their own: a nil argument changes
// nothing, a nil key leaves its field, and a type error ends the reading at
// its key with the fields before it kept (raised inside a protected call,
// else kept as the script host's pending error).
#include <lua.hpp>

#include <cstddef>
#include <string>

#include "client/core/namevalue/namevalue_script.h"
#include "client/core/ui/ui_value.h"
#include "messages/game_message_script.h"
#include "messages/messages_0000.h"
#include "messages/messages_0200.h"
#include "messages/messages_0300.h"
#include "messages/messages_0500.h"

void MsgPreloadAnimation::FromLua(lua_State* state) {
    if (LuaSkipMessageTable(state)) return;
    LuaReadObjectId(state, "respondObjID", respondObjID);
    LuaReadWString(state, "animationID", animationID);
    LuaReadBool(state, "handled", handled);  // only a boolean is taken
    LuaReadConfigTable(state, "userData", userData);
}

void MsgAddItemToInventoryClientSync::FromLua(lua_State* state) {
    if (LuaSkipMessageTable(state)) return;
    LuaReadVector(state, "ni3FlyingLootPosit", ni3FlyingLootPosit);  // y, x, z
    LuaReadKot(state, "iObjTemplate", iObjTemplate);                 // truncated toward zero
    LuaReadU32(state, "itemCount", itemCount);
    LuaReadObjectId(state, "iSubkey", iSubkey);
    LuaReadI32(state, "invType", invType);
    LuaReadU32(state, "itemsTotal", itemsTotal);
    LuaReadConfigTable(state, "extraInfo", extraInfo);
    LuaReadTruthyBool(state, "bBound", bBound);
    LuaReadI32(state, "slotID", slotID);
    LuaReadTruthyBool(state, "bIsBOP", bIsBOP);
    LuaReadTruthyBool(state, "bIsBOE", bIsBOE);
    LuaReadTruthyBool(state, "showFlyingLoot", showFlyingLoot);
    LuaReadI32(state, "eLootTypeSource", eLootTypeSource);
    LuaReadObjectId(state, "newObjID", newObjID);
}

void MsgRemoveItemFromInventory::FromLua(lua_State* state) {
    if (LuaSkipMessageTable(state)) return;
    LuaReadKot(state, "iObjTemplate", iObjTemplate);
    LuaReadTruthyBool(state, "bOutSuccess", bOutSuccess);
    LuaReadObjectId(state, "iSubkey", iSubkey);
    LuaReadU32(state, "iStackRemaining", iStackRemaining);
    LuaReadObjectId(state, "iObjID", iObjID);
    LuaReadConfigTable(state, "extraInfo", extraInfo);
    LuaReadObjectId(state, "iLootTypeSourceID", iLootTypeSourceID);
    LuaReadTruthyBool(state, "forceDeletion", forceDeletion);
    LuaReadObjectId(state, "iRequestingObjID", iRequestingObjID);
    LuaReadTruthyBool(state, "bDeleteItem", bDeleteItem);
    LuaReadTruthyBool(state, "bConfirmed", bConfirmed);
    LuaReadI32(state, "eInvType", eInvType);
    LuaReadI32(state, "eLootTypeSource", eLootTypeSource);
    LuaReadObjectId(state, "iTradeID", iTradeID);
    LuaReadU32(state, "iStackCount", iStackCount);
}

void MsgGetDisabledInteractionTypes::FromLua(lua_State* state) {
    if (LuaSkipMessageTable(state)) return;
    LuaReadConfigTable(state, "typesNotAllowedByScript", typesNotAllowedByScript);
}

void MsgDisplayTooltip::FromLua(lua_State* state) {
    if (LuaSkipMessageTable(state)) return;
    LuaReadI32(state, "iTime", iTime);
    LuaReadBool(state, "bTranslate", bTranslate);
    LuaReadBool(state, "NoRevive", NoRevive);
    LuaReadBool(state, "bShow", bShow);
    LuaReadBool(state, "DoOrDie", DoOrDie);
    LuaReadWString(state, "strText", strText);
    LuaReadBool(state, "NoRepeat", NoRepeat);
    LuaReadBool(state, "bIsPropertyTooltip", bIsPropertyTooltip);
    LuaReadWString(state, "strImageName", strImageName);
    LuaReadConfigTable(state, "localizeParams", localizeParams);
    LuaReadWString(state, "id", id);
}

namespace {

// A script value as a UI-kit value: texts, numbers and booleans as they are,
// a table with the keys 1 to n as an array, any other table as an object of
// its text keys; tables deeper than kScriptTableMaxDepth and other values
// are undefined.
ui::KitValue ControlArgsFromScript(lua_State* state, int index, int depth) {
    ui::KitValue out;
    switch (lua_type(state, index)) {
        case LUA_TBOOLEAN:
            out.SetBool(lua_toboolean(state, index) != 0);
            break;
        case LUA_TNUMBER:
            out.SetNumber(lua_tonumber(state, index));
            break;
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* text = lua_tolstring(state, index, &length);
            out.SetString(std::string(text, length));
            break;
        }
        case LUA_TTABLE: {
            if (depth >= kScriptTableMaxDepth || lua_checkstack(state, 3) == 0) break;
            const int table = index < 0 ? lua_gettop(state) + index + 1 : index;
            const std::size_t count = lua_objlen(state, table);
            if (count > 0) {
                out = ui::KitValue::MakeArray();
                for (std::size_t i = 1; i <= count; ++i) {
                    lua_rawgeti(state, table, static_cast<int>(i));
                    out.PushBack(ControlArgsFromScript(state, -1, depth + 1));
                    lua_pop(state, 1);
                }
                break;
            }
            out = ui::KitValue::MakeObject();
            lua_pushnil(state);
            while (lua_next(state, table) != 0) {
                if (lua_type(state, -2) == LUA_TSTRING) {
                    std::size_t length = 0;
                    const char* name = lua_tolstring(state, -2, &length);
                    out.SetMember(std::string(name, length), ControlArgsFromScript(state, -1, depth + 1));
                }
                lua_pop(state, 1);
            }
            break;
        }
        default:
            break;
    }
    return out;
}

}  // namespace

void MsgControlBehaviors::FromLua(lua_State* state) {
    if (LuaSkipMessageTable(state)) return;
    lua_getfield(state, -1, "args");
    if (!lua_isnil(state, -1)) args.Kit() = ControlArgsFromScript(state, -1, 0);
    lua_pop(state, 1);
    LuaReadString(state, "command", command);
}
