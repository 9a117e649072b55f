#pragma once
// Container fields of game messages: lists (std::vector), ordered sets and
// ordered maps of plain elements. Each container kind has a wire writer and
// reader, a UI writer and a script pusher; no container is read back from a
// script table or a UI value.
//
// On the wire a container is its element count (8 or 32 bits, as the field
// says) and then its elements in container order, each in its kind's wire
// form. An 8-bit count holds at most 255: a writer handed more writes 255
// and the first 255 elements, and logs the cut at level 3. A reader appends
// to the container without emptying it first, one element at a time, and
// fails at the first element it cannot read (the elements read stay).
//
// To the UI a container is an array member, element i holding element i; to
// a script, a nested table with the keys 1 to n.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class NiPoint3;
class UIValue;
struct lua_State;

namespace net {
class BitStream;
}

#define ZAT_MESSAGE_CONTAINER(Helper, Type)                                       \
    void WireWrite##Helper(net::BitStream& s, const Type& v, unsigned countBits); \
    bool WireRead##Helper(net::BitStream& s, Type& v, unsigned countBits);        \
    void UiWrite##Helper(UIValue& target, const char* name, const Type& v);       \
    void LuaPush##Helper(lua_State* state, const char* key, const Type& v);

ZAT_MESSAGE_CONTAINER(U8List, std::vector<std::uint8_t>)
ZAT_MESSAGE_CONTAINER(U16List, std::vector<std::uint16_t>)
ZAT_MESSAGE_CONTAINER(U32List, std::vector<std::uint32_t>)
ZAT_MESSAGE_CONTAINER(I32List, std::vector<std::int32_t>)
ZAT_MESSAGE_CONTAINER(KotList, std::vector<std::int32_t>)
ZAT_MESSAGE_CONTAINER(U64List, std::vector<std::uint64_t>)
ZAT_MESSAGE_CONTAINER(I64List, std::vector<std::int64_t>)
ZAT_MESSAGE_CONTAINER(F32List, std::vector<float>)
ZAT_MESSAGE_CONTAINER(ObjectIdList, std::vector<std::uint64_t>)
ZAT_MESSAGE_CONTAINER(VectorList, std::vector<NiPoint3>)
ZAT_MESSAGE_CONTAINER(StringList, std::vector<std::string>)
ZAT_MESSAGE_CONTAINER(WStringList, std::vector<std::u16string>)
ZAT_MESSAGE_CONTAINER(ObjectIdSet, std::set<std::uint64_t>)
ZAT_MESSAGE_CONTAINER(I32Set, std::set<std::int32_t>)
ZAT_MESSAGE_CONTAINER(U16Set, std::set<std::uint16_t>)
ZAT_MESSAGE_CONTAINER(U32Set, std::set<std::uint32_t>)
ZAT_MESSAGE_CONTAINER(KotSet, std::set<std::int32_t>)
// A map of wide texts to object ids: each entry is its key (a wide text) and
// then its id; to the UI and to scripts an object with one member per key
// (UTF-8) holding the id as decimal text (a proxy for scripts).
using GameMessageWStringIdMap = std::map<std::u16string, std::uint64_t>;
ZAT_MESSAGE_CONTAINER(WStringObjectIdMap, GameMessageWStringIdMap)

// A list of 64-bit values whose reader checks the count against the unread
// bits first: a count that they cannot hold is refused with the list
// unchanged; else the list becomes exactly count entries long (0 at first)
// and is read into. It travels only.
void WireWriteI64ListChecked(net::BitStream& s, const std::vector<std::int64_t>& v, unsigned countBits);
bool WireReadI64ListChecked(net::BitStream& s, std::vector<std::int64_t>& v, unsigned countBits);

// A map of 64-bit keys to flags, ordered by the keys as unsigned numbers: each
// entry is its key (64 bits) and then its flag (1 bit). A key read twice
// keeps the flag it was read with first. It travels only.
using GameMessageU64BoolMap = std::map<std::uint64_t, bool>;
void WireWriteU64BoolMap(net::BitStream& s, const GameMessageU64BoolMap& v, unsigned countBits);
bool WireReadU64BoolMap(net::BitStream& s, GameMessageU64BoolMap& v, unsigned countBits);

// A team's member list: per record its player id (64 bits) and a flag (1
// bit). It travels only; the reader appends, one record at a time.
struct GameMessageTeamMember {
    std::uint64_t playerID = 0;
    bool bValue = false;
};
using GameMessageTeamMemberList = std::vector<GameMessageTeamMember>;
void WireWriteTeamMemberList(net::BitStream& s, const GameMessageTeamMemberList& v, unsigned countBits);
bool WireReadTeamMemberList(net::BitStream& s, GameMessageTeamMemberList& v, unsigned countBits);

// The skills of an object template: 12-byte records whose first word is the
// skill id; the skill side fills and reads the other two words. To scripts
// a table 1..n of the skill ids; it neither travels nor goes to the UI.
struct GameMessageSkillRecord {
    std::int32_t skillID = 0;
    std::uint32_t words[2] = {0, 0};
};
using GameMessageSkillRecordList = std::vector<GameMessageSkillRecord>;
void LuaPushSkillRecordList(lua_State* state, const char* key, const GameMessageSkillRecordList& v);

#undef ZAT_MESSAGE_CONTAINER
