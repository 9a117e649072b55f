#include "client/core/namevalue/namevalue_script.h"

#include <lua.hpp>

#include <cmath>
#include <ctime>
#include <string>

#include "client/core/log/logger.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/namevalue/namevalue_number_text.h"
#include "client/core/script/script_number.h"
#include "client/core/util/text_convert.h"

namespace {

ScriptObjectIdReader g_scriptObjectIdReader = nullptr;
ScriptObjectIdPusher g_scriptObjectIdPusher = nullptr;

// The largest time that the C library's ctime form writes: 3001-01-01 07:59:59 UTC.
constexpr std::int64_t kLatestScriptTime = 32535244799;

std::string CTimeText(std::int64_t value) {
    if (value < 0 || value > kLatestScriptTime) return std::string();
    const std::time_t time = static_cast<std::time_t>(value);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return std::string();
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buffer[1024];
    std::snprintf(buffer, sizeof(buffer), "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[local.tm_wday % 7],
                  kMonths[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_year + 1900);
    return buffer;
}

void PushNarrow(lua_State* state, const std::string& text) {
    lua_pushlstring(state, text.data(), text.size());
}

void PushGroupField(lua_State* state, const std::u16string& field) {
    switch (ClassifyNumberText(field)) {
        case 1:
            ScriptPushNumber(state, namevalue_number_text::ReadLeadingLong(field));
            break;
        case 2:
            ScriptPushNumber(state, namevalue_number_text::ReadDouble(field));
            break;
        default:
            PushNarrow(state, NarrowWideString(field));
            break;
    }
}

// Whole numbers that fit 64 bits become int64 entries, every other number a double.
void StoreScriptNumber(NameValue& store, const char16_t* key, double value) {
    constexpr double kTwoPow63 = 9223372036854775808.0;
    if (std::isfinite(value) && value == std::trunc(value) && value >= -kTwoPow63 && value < kTwoPow63) {
        store.SetInt64(key, static_cast<std::int64_t>(value));
    } else {
        store.SetDouble(key, value);
    }
}

void StoreValueAt(NameValue& store, lua_State* state, const std::u16string& key, int depth);

void RefuseNestedTable(NameValue& store, lua_State* state) {
    store.SetNestedTableError(true);
    if (lua_checkstack(state, 1) != 0) lua_pushstring(state, kNestedTableMessage);
}

void StoreTableAt(NameValue& store, lua_State* state, const std::u16string& key, int depth) {
    if (depth >= kScriptTableMaxDepth || lua_checkstack(state, 4) == 0) {
        RefuseNestedTable(store, state);
        return;
    }
    const std::size_t length = lua_objlen(state, -1);
    store.RemoveByPrefix(key + u".");
    if (length < 1) {
        lua_pushnil(state);
        while (lua_next(state, -2) != 0) {
            // key at -2, value at -1
            const std::u16string entryKey = key + u"." + WidenAsciiString(ScriptStackGetString(state, -2));
            const bool nested = lua_type(state, -1) == LUA_TTABLE;
            const int top = lua_gettop(state);
            StoreValueAt(store, state, entryKey, depth);
            if (nested) {
                RefuseNestedTable(store, state);
                return;
            }
            lua_settop(state, top - 1);
        }
        return;
    }
    for (std::size_t i = 1; i <= length; ++i) {
        lua_rawgeti(state, -1, static_cast<int>(i));
        if (lua_type(state, -1) == LUA_TTABLE) {
            RefuseNestedTable(store, state);
            return;
        }
        const int top = lua_gettop(state);
        StoreValueAt(store, state, key + u"." + namevalue_number_text::FormatUnsigned(i), depth);
        lua_settop(state, top - 1);
    }
}

void StoreValueAt(NameValue& store, lua_State* state, const std::u16string& key, int depth) {
    const int type = lua_type(state, -1);
    const char16_t* k = key.c_str();
    if (type == LUA_TNIL) {
        store.Remove(k);
        return;
    }
    if (type == LUA_TNUMBER || (type == LUA_TSTRING && lua_isnumber(state, -1) != 0)) {
        const std::string text = ScriptStackGetString(state, -1);
        const std::u16string wide = WidenAsciiString(text);
        switch (ClassifyNumberText(wide)) {
            case 2:
                store.SetDouble(k, namevalue_number_text::ReadDouble(wide));
                break;
            // A large id written as a string keeps all its digits.
            case 4:
                store.SetString(k, text);
                break;
            case 1:
            case 3:
                store.SetInt64(k, namevalue_number_text::ReadInt64(wide));
                break;
            // Texts the classifier does not take (1e-05, 0x10, " 12") by the
            // number the VM reads from them.
            default:
                StoreScriptNumber(store, k, ScriptGetNumber(state, -1));
                break;
        }
        return;
    }
    switch (type) {
        case LUA_TBOOLEAN:
            store.SetBool(k, lua_toboolean(state, -1) != 0);
            return;
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* bytes = lua_tolstring(state, -1, &length);
            std::string text(bytes, length);
            // A leading "|" marks a text that looks like a number.
            if (!text.empty() && text.front() == '|') text.erase(0, 1);
            store.SetWString(k, WidenAsciiString(text));
            return;
        }
        case LUA_TTABLE:
            StoreTableAt(store, state, key, depth + 1);
            return;
        case LUA_TUSERDATA:
        case LUA_TLIGHTUSERDATA: {
            if (g_scriptObjectIdReader == nullptr) return;
            const std::uint64_t id = g_scriptObjectIdReader(state, -1);
            if (id != 0) store.SetUInt64(k, id);
            return;
        }
        default:
            return;
    }
}

}  // namespace

void SetScriptObjectIdHooks(ScriptObjectIdReader reader, ScriptObjectIdPusher pusher) {
    g_scriptObjectIdReader = reader;
    g_scriptObjectIdPusher = pusher;
}

ScriptObjectIdReader GetScriptObjectIdReader() { return g_scriptObjectIdReader; }
ScriptObjectIdPusher GetScriptObjectIdPusher() { return g_scriptObjectIdPusher; }

std::uint32_t CountTextParts(std::u16string_view text, std::u16string_view separators, bool keepEmpty) {
    if (text.empty()) return 0;
    std::uint32_t count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (separators.find(text[i]) == std::u16string_view::npos) continue;
        if (i > start || keepEmpty) ++count;
        start = i + 1;
    }
    if (start < text.size() || keepEmpty) ++count;
    return count;
}

int ClassifyNumberText(std::u16string_view text) {
    if (text.empty()) return 0;
    const std::uint32_t dots = CountTextParts(text, u".", false) - 1u;
    const std::uint32_t commas = CountTextParts(text, u",", false) - 1u;
    const bool negative = text.front() == u'-';
    if (negative && text.size() == 1) return 0;
    if (dots != 0 || commas != 0) {
        if (dots != 1 && commas != 1) return 0;
        if (dots != 0 && commas != 0) return 0;
    }
    int result = dots != 0 || commas != 0 ? 2 : 1;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if ((c < u'0' || c > u'9') && c != u'.' && c != u',') {
            result = 0;
            break;
        }
    }
    if (result != 1) return result;
    if (negative) return namevalue_number_text::ReadInt64(text) < -2147483648LL ? 3 : 1;
    return namevalue_number_text::ReadUInt64(text) >= 4294967296ULL ? 4 : 1;
}

std::string ScriptStackGetString(lua_State* state, int index) {
    switch (lua_type(state, index)) {
        case LUA_TNUMBER:
            return ScriptNumberText(ScriptGetNumber(state, index));
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* bytes = lua_tolstring(state, index, &length);
            return std::string(bytes, length);
        }
        default:
            return std::string();
    }
}

bool ScriptStackGetBool(lua_State* state, int index) {
    luaL_checktype(state, index, LUA_TBOOLEAN);
    return lua_toboolean(state, index) != 0;
}

int NameValue::PushToScript(lua_State* state, const char16_t* key) {
    m_nestedTableError = false;
    lua_checkstack(state, 4);
    const std::int32_t code = GetTypeCode(key);
    switch (code) {
        case -1:
        case 11:
            lua_pushnil(state);
            break;
        case 0:
            PushNarrow(state, NarrowWideString(GetWStringValue(key)));
            break;
        case 1:
            ScriptPushNumber(state, GetInt32Value(key));
            break;
        case 3:
            ScriptPushNumber(state, GetFloatValue(key));
            break;
        case 4:
            ScriptPushNumber(state, GetDoubleValue(key));
            break;
        case 5:
            ScriptPushNumber(state, GetUInt32Value(key));
            break;
        case 7:
            lua_pushboolean(state, GetBoolValue(key) ? 1 : 0);
            break;
        case 8: {
            const std::u16string text = GetValueText(key, false);
            const int kind = ClassifyNumberText(text);
            if (kind == 3 || kind == 4) {
                PushNarrow(state, NarrowWideString(text));
            } else {
                ScriptPushNumber(state, static_cast<double>(GetInt64Value(key)));
            }
            break;
        }
        case 9:
            if (g_scriptObjectIdPusher != nullptr) {
                g_scriptObjectIdPusher(state, GetUInt64Value(key));
            } else {
                lua_pushnil(state);  // no proxies before the script interface exists
            }
            break;
        case 10: {
            lua_newtable(state);
            const std::u16string prefix = std::u16string(key != nullptr ? key : u"") + u".";
            for (auto it = m_entries.lower_bound(prefix);
                 it != m_entries.end() && it->first.starts_with(prefix); ++it) {
                const std::u16string& full = it->first;
                PushGroupField(state, full.substr(full.find(u'.') + 1));
                PushToScript(state, full.c_str());
                lua_rawset(state, -3);
            }
            m_nestedTableError = false;
            break;
        }
        case 13: {
            const std::string text = GetStringValue(key);
            PushNarrow(state, text);
            break;
        }
        case 14:
            PushNarrow(state, CTimeText(GetTimeValue(key)));
            break;
        default: {
            const std::u16string name = key != nullptr ? key : u"";
            Logger::Get()->Log(2, u"NameValue lua conversion: Unsupported type %d for %s", code,
                               name.c_str());
            lua_pushnil(state);
            break;
        }
    }
    return 1;
}

void NameValue::StoreScriptValue(lua_State* state, const std::u16string& key) {
    StoreValueAt(*this, state, key, 0);
}

void NameValue::StoreScriptTable(lua_State* state, const std::u16string& key) {
    StoreTableAt(*this, state, key, 1);
}

int NameValue::SetFromScript(lua_State* state) {
    m_nestedTableError = false;
    if (lua_gettop(state) < 3) return 0;
    const int keyType = lua_type(state, -2);
    if (keyType != LUA_TSTRING && keyType != LUA_TNUMBER) return 0;
    StoreScriptValue(state, WidenAsciiString(ScriptStackGetString(state, -2)));
    return 0;
}
