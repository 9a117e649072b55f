#include "messages/game_message_containers.h"

#include <lua.hpp>

#include <cstddef>
#include <limits>
#include <utility>

#include "client/core/log/logger.h"
#include "client/core/namevalue/namevalue_script.h"
#include "client/core/script/script_number.h"
#include "client/core/script_stack_values.h"
#include "client/core/ui/ui_value.h"
#include "client/core/ui/ui_value_setters.h"
#include "client/core/util/text_convert.h"
#include "engine/main/ni_point3.h"
#include "messages/game_message_wire.h"
#include "platform/net/bit_stream.h"

namespace {

// ---- wire form of one element, by element type

void WireElementWrite(net::BitStream& s, std::uint8_t v) { s.Write(v); }
void WireElementWrite(net::BitStream& s, std::uint16_t v) { s.Write(v); }
void WireElementWrite(net::BitStream& s, std::uint32_t v) { s.Write(v); }
void WireElementWrite(net::BitStream& s, std::int32_t v) { s.Write(v); }
void WireElementWrite(net::BitStream& s, std::uint64_t v) { s.Write(v); }
void WireElementWrite(net::BitStream& s, std::int64_t v) { s.Write(v); }
void WireElementWrite(net::BitStream& s, float v) { s.Write(v); }
void WireElementWrite(net::BitStream& s, const NiPoint3& v) { WireWriteVector(s, v); }
void WireElementWrite(net::BitStream& s, const std::string& v) { WireWriteString(s, v); }
void WireElementWrite(net::BitStream& s, const std::u16string& v) { WireWriteWString(s, v); }
void WireElementWrite(net::BitStream& s, const std::pair<const std::u16string, std::uint64_t>& v) {
    WireWriteWString(s, v.first);
    s.Write(v.second);
}

void WireElementWrite(net::BitStream& s, const std::pair<const std::uint64_t, bool>& v) {
    s.Write(v.first);
    s.Write(v.second);
}

bool WireElementRead(net::BitStream& s, std::uint8_t& v) { return s.Read(v); }
bool WireElementRead(net::BitStream& s, std::uint16_t& v) { return s.Read(v); }
bool WireElementRead(net::BitStream& s, std::uint32_t& v) { return s.Read(v); }
bool WireElementRead(net::BitStream& s, std::int32_t& v) { return s.Read(v); }
bool WireElementRead(net::BitStream& s, std::uint64_t& v) { return s.Read(v); }
bool WireElementRead(net::BitStream& s, std::int64_t& v) { return s.Read(v); }
bool WireElementRead(net::BitStream& s, float& v) { return s.Read(v); }
bool WireElementRead(net::BitStream& s, NiPoint3& v) { return WireReadVector(s, v); }
bool WireElementRead(net::BitStream& s, std::string& v) { return WireReadString(s, v); }
bool WireElementRead(net::BitStream& s, std::u16string& v) { return WireReadWString(s, v); }
void WireElementWrite(net::BitStream& s, const GameMessageTeamMember& v) {
    s.Write(v.playerID);
    s.Write(v.bValue);
}

bool WireElementRead(net::BitStream& s, GameMessageTeamMember& v) {
    return s.Read(v.playerID) && s.Read(v.bValue);
}
bool WireElementRead(net::BitStream& s, std::pair<std::uint64_t, bool>& v) {
    return s.Read(v.first) && s.Read(v.second);
}
bool WireElementRead(net::BitStream& s, std::pair<std::u16string, std::uint64_t>& v) {
    return WireReadWString(s, v.first) && s.Read(v.second);
}

void AddElement(std::vector<NiPoint3>& c, NiPoint3&& e) { c.push_back(e); }
template <class T>
void AddElement(std::vector<T>& c, T&& e) {
    c.push_back(std::move(e));
}
template <class T>
void AddElement(std::set<T>& c, T&& e) {
    c.insert(std::move(e));
}
// The first flag read for a key stays.
void AddElement(GameMessageU64BoolMap& c, std::pair<std::uint64_t, bool>&& e) { c.insert(e); }
void AddElement(GameMessageWStringIdMap& c, std::pair<std::u16string, std::uint64_t>&& e) {
    c.insert_or_assign(std::move(e.first), e.second);
}

template <class C>
void WireWriteContainer(net::BitStream& s, const C& c, unsigned countBits, const char16_t* kind) {
    std::size_t count = c.size();
    if (countBits == 8) {
        if (count > kMaxWireVectorCount) {
            Logger::Get()->Log(3, u"Too many elements for %s: %d; only the first %d are sent", kind,
                               static_cast<int>(count > 0x7fffffff ? 0x7fffffff : count),
                               static_cast<int>(kMaxWireVectorCount));
            count = kMaxWireVectorCount;
        }
        s.Write(static_cast<std::uint8_t>(count));
    } else {
        if (count > std::numeric_limits<std::uint32_t>::max())
            count = std::numeric_limits<std::uint32_t>::max();
        s.Write(static_cast<std::uint32_t>(count));
    }
    std::size_t written = 0;
    for (const auto& element : c) {
        if (written++ == count) break;
        WireElementWrite(s, element);
    }
}

// E is the element as it is read (a map entry with a mutable key).
template <class E, class C>
bool WireReadContainer(net::BitStream& s, C& c, unsigned countBits) {
    std::uint32_t count = 0;
    if (countBits == 8) {
        std::uint8_t small = 0;
        if (!s.Read(small)) return false;
        count = small;
    } else if (!s.Read(count)) {
        return false;
    }
    // Every element consumes bits or fails, so a count that the stream
    // cannot hold ends at the first missing element; nothing is reserved.
    for (std::uint32_t i = 0; i < count; ++i) {
        E element{};
        if (!WireElementRead(s, element)) return false;
        AddElement(c, std::move(element));
    }
    return true;
}

// ---- UI form of one element

UIValue UiElementValue(const UIValue& target) { return UIValue(target.Movie()); }

void UiElementSet(UIValue& e, std::uint8_t v) { SetUIValueInt(e, v); }
void UiElementSet(UIValue& e, std::uint16_t v) { SetUIValueInt(e, v); }
void UiElementSet(UIValue& e, std::uint32_t v) { SetUIValueUInt(e, v); }
void UiElementSet(UIValue& e, std::int32_t v) { SetUIValueInt(e, v); }
void UiElementSet(UIValue& e, std::uint64_t v) { SetUIValueUInt64(e, v); }
void UiElementSet(UIValue& e, std::int64_t v) { SetUIValueInt64(e, v); }
void UiElementSet(UIValue& e, float v) { SetUIValueNumber(e, v); }
void UiElementSet(UIValue& e, const std::string& v) { SetUIValueString(e, v.c_str()); }
void UiElementSet(UIValue& e, const std::u16string& v) { SetUIValueWString(e, v.c_str()); }
void UiElementSet(UIValue& e, const NiPoint3& v) {
    UIValue y = UiElementValue(e), x = UiElementValue(e), z = UiElementValue(e);
    SetUIValueNumber(y, v.y);
    SetUIValueNumber(x, v.x);
    SetUIValueNumber(z, v.z);
    e.SetMember("y", y);
    e.SetMember("x", x);
    e.SetMember("z", z);
}
// Object ids show as signed decimal text.
void UiElementSetObjectId(UIValue& e, std::uint64_t v) { SetUIValueInt64(e, static_cast<std::int64_t>(v)); }

// The array, filled from the last element down to the first.
template <class C, class Set>
void UiWriteArray(UIValue& target, const char* name, const C& c, Set set) {
    UIValue array = UiElementValue(target);
    array.Kit() = ui::KitValue::MakeArray();
    std::uint32_t index = static_cast<std::uint32_t>(c.size());
    for (auto it = c.rbegin(); it != c.rend(); ++it) {
        UIValue element = UiElementValue(target);
        set(element, *it);
        array.Kit().SetElement(--index, element.Kit());
    }
    target.SetMember(name, array);
}

// ---- script form of one element

void LuaElementPush(lua_State* state, std::uint8_t v) { ScriptPushNumber(state, v); }
void LuaElementPush(lua_State* state, std::uint16_t v) { ScriptPushUInt16(state, v); }
void LuaElementPush(lua_State* state, std::uint32_t v) { ScriptPushNumber(state, v); }
void LuaElementPush(lua_State* state, std::int32_t v) { ScriptPushNumber(state, v); }
void LuaElementPush(lua_State* state, std::uint64_t v) { ScriptPushUInt64Text(state, v); }
void LuaElementPush(lua_State* state, std::int64_t v) { ScriptPushInt64Text(state, v); }
void LuaElementPush(lua_State* state, float v) { ScriptPushNumber(state, v); }
void LuaElementPush(lua_State* state, const std::string& v) { lua_pushlstring(state, v.data(), v.size()); }
void LuaElementPush(lua_State* state, const std::u16string& v) { ScriptPushWideString(state, v); }
void LuaElementPush(lua_State* state, const NiPoint3& v) {
    lua_createtable(state, 0, 0);
    lua_pushstring(state, "y");
    ScriptPushNumber(state, v.y);
    lua_settable(state, -3);
    lua_pushstring(state, "x");
    ScriptPushNumber(state, v.x);
    lua_settable(state, -3);
    lua_pushstring(state, "z");
    ScriptPushNumber(state, v.z);
    lua_settable(state, -3);
}
// A new game-object proxy (decimal text while no script interface is there).
void LuaElementPushObjectId(lua_State* state, std::uint64_t v) {
    if (ScriptObjectIdPusher pusher = GetScriptObjectIdPusher())
        pusher(state, v);
    else
        ScriptPushInt64Text(state, static_cast<std::int64_t>(v));
}

template <class C, class Push>
void LuaPushList(lua_State* state, const char* key, const C& c, Push push) {
    lua_pushstring(state, key);
    lua_createtable(state, 0, 0);
    double index = 0.0;
    for (const auto& element : c) {
        lua_pushnumber(state, ++index);
        push(state, element);
        lua_settable(state, -3);
    }
    lua_settable(state, -3);
}

}  // namespace

#define ZAT_CONTAINER_BODIES(Helper, Type, Element, UiSet, PushElement)                     \
    void WireWrite##Helper(net::BitStream& s, const Type& v, unsigned countBits) {          \
        WireWriteContainer(s, v, countBits, u## #Helper);                                   \
    }                                                                                       \
    bool WireRead##Helper(net::BitStream& s, Type& v, unsigned countBits) {                 \
        return WireReadContainer<Element>(s, v, countBits);                                 \
    }                                                                                       \
    void UiWrite##Helper(UIValue& target, const char* name, const Type& v) {                \
        UiWriteArray(target, name, v, [](UIValue& e, const auto& x) { UiSet(e, x); });      \
    }                                                                                       \
    void LuaPush##Helper(lua_State* state, const char* key, const Type& v) {                \
        LuaPushList(state, key, v, [](lua_State* l, const auto& x) { PushElement(l, x); }); \
    }

ZAT_CONTAINER_BODIES(U8List, std::vector<std::uint8_t>, std::uint8_t, UiElementSet, LuaElementPush)
ZAT_CONTAINER_BODIES(U16List, std::vector<std::uint16_t>, std::uint16_t, UiElementSet, LuaElementPush)
ZAT_CONTAINER_BODIES(U32List, std::vector<std::uint32_t>, std::uint32_t, UiElementSet, LuaElementPush)
ZAT_CONTAINER_BODIES(I32List, std::vector<std::int32_t>, std::int32_t, UiElementSet, LuaElementPush)
ZAT_CONTAINER_BODIES(KotList, std::vector<std::int32_t>, std::int32_t, UiElementSet, LuaElementPush)
ZAT_CONTAINER_BODIES(U64List, std::vector<std::uint64_t>, std::uint64_t, UiElementSet, LuaElementPush)
ZAT_CONTAINER_BODIES(I64List, std::vector<std::int64_t>, std::int64_t, UiElementSet, LuaElementPush)
ZAT_CONTAINER_BODIES(F32List, std::vector<float>, float, UiElementSet, LuaElementPush)
ZAT_CONTAINER_BODIES(ObjectIdList, std::vector<std::uint64_t>, std::uint64_t, UiElementSetObjectId,
                     LuaElementPushObjectId)
ZAT_CONTAINER_BODIES(VectorList, std::vector<NiPoint3>, NiPoint3, UiElementSet, LuaElementPush)
ZAT_CONTAINER_BODIES(StringList, std::vector<std::string>, std::string, UiElementSet, LuaElementPush)
ZAT_CONTAINER_BODIES(WStringList, std::vector<std::u16string>, std::u16string, UiElementSet, LuaElementPush)
ZAT_CONTAINER_BODIES(ObjectIdSet, std::set<std::uint64_t>, std::uint64_t, UiElementSetObjectId,
                     LuaElementPushObjectId)
ZAT_CONTAINER_BODIES(I32Set, std::set<std::int32_t>, std::int32_t, UiElementSet, LuaElementPush)
ZAT_CONTAINER_BODIES(U16Set, std::set<std::uint16_t>, std::uint16_t, UiElementSet, LuaElementPush)
ZAT_CONTAINER_BODIES(U32Set, std::set<std::uint32_t>, std::uint32_t, UiElementSet, LuaElementPush)
ZAT_CONTAINER_BODIES(KotSet, std::set<std::int32_t>, std::int32_t, UiElementSet, LuaElementPush)

#undef ZAT_CONTAINER_BODIES

void WireWriteWStringObjectIdMap(net::BitStream& s, const GameMessageWStringIdMap& v, unsigned countBits) {
    WireWriteContainer(s, v, countBits, u"WStringObjectIdMap");
}

bool WireReadWStringObjectIdMap(net::BitStream& s, GameMessageWStringIdMap& v, unsigned countBits) {
    return WireReadContainer<std::pair<std::u16string, std::uint64_t>>(s, v, countBits);
}

void UiWriteWStringObjectIdMap(UIValue& target, const char* name, const GameMessageWStringIdMap& v) {
    UIValue object = UiElementValue(target);
    if (!target.GetMember(name, &object) || !object.IsObject()) object = UiElementValue(target);
    for (const auto& [key, id] : v) {
        UIValue member = UiElementValue(target);
        UiElementSetObjectId(member, id);
        object.SetMember(WideToUtf8(key), member);
    }
    target.SetMember(name, object);
}

void LuaPushWStringObjectIdMap(lua_State* state, const char* key, const GameMessageWStringIdMap& v) {
    lua_pushstring(state, key);
    lua_createtable(state, 0, 0);
    for (const auto& [name, id] : v) {
        ScriptPushWideString(state, name);
        LuaElementPushObjectId(state, id);
        lua_settable(state, -3);
    }
    lua_settable(state, -3);
}

void WireWriteU64BoolMap(net::BitStream& s, const GameMessageU64BoolMap& v, unsigned countBits) {
    WireWriteContainer(s, v, countBits, u"U64BoolMap");
}

bool WireReadU64BoolMap(net::BitStream& s, GameMessageU64BoolMap& v, unsigned countBits) {
    return WireReadContainer<std::pair<std::uint64_t, bool>>(s, v, countBits);
}

void WireWriteI64ListChecked(net::BitStream& s, const std::vector<std::int64_t>& v, unsigned countBits) {
    WireWriteContainer(s, v, countBits, u"I64ListChecked");
}

bool WireReadI64ListChecked(net::BitStream& s, std::vector<std::int64_t>& v, unsigned countBits) {
    std::uint32_t count = 0;
    if (countBits == 8) {
        std::uint8_t small = 0;
        if (!s.Read(small)) return false;
        count = small;
    } else if (!s.Read(count)) {
        return false;
    }
    // 64-bit arithmetic, so no count wraps.
    if (static_cast<std::uint64_t>(count) * 64u > s.GetNumberOfUnreadBits()) {
        Logger::Get()->Log(3, u"List of %u entries is longer than its message", count);
        return false;
    }
    v.assign(count, 0);
    for (std::int64_t& element : v)
        if (!s.Read(element)) return false;
    return true;
}

void WireWriteTeamMemberList(net::BitStream& s, const GameMessageTeamMemberList& v, unsigned countBits) {
    WireWriteContainer(s, v, countBits, u"TeamMemberList");
}

bool WireReadTeamMemberList(net::BitStream& s, GameMessageTeamMemberList& v, unsigned countBits) {
    return WireReadContainer<GameMessageTeamMember>(s, v, countBits);
}

void LuaPushSkillRecordList(lua_State* state, const char* key, const GameMessageSkillRecordList& v) {
    std::vector<std::int32_t> skillIds;
    skillIds.reserve(v.size());
    for (const GameMessageSkillRecord& record : v) skillIds.push_back(record.skillID);
    LuaPushI32List(state, key, skillIds);
}
