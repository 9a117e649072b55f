// The script-table readers (FromLua) of the messages whose keys are read in
// an order of their own or with readers of their own: a nil argument changes
// nothing, a nil key leaves its field, and a type error ends the reading at
// its key with the fields before it kept (raised inside a protected call,
// else kept as the script host's pending error).
#include <lua.hpp>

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
