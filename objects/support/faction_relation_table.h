#pragma once
// Which factions are friends and enemies of which, from the table
// "Factions": one process-wide, registered table that a game reset empties
// and reads again.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "objects/support/registered_cache.h"

struct FdbRowView;

struct FactionRelation {
    std::unordered_set<std::int32_t> m_friends;  // "friendList"
    std::unordered_set<std::int32_t> m_enemies;  // "enemyList"
};

// The numbers of a list column: decimal numbers separated by ","; empty
// parts, and parts that are not one signed 32-bit number, are skipped.
std::unordered_set<std::int32_t> ParseFactionList(std::u16string_view text);

class FactionRelationTable : public RegisteredCache {
public:
    // Empties the table and fills it again from "Factions".
    void Reset() override;

    // Adds one "Factions" row; a faction already present keeps its first row.
    void AddRow(const FdbRowView& row);
    const FactionRelation* Find(std::int32_t faction) const;
    std::size_t Size() const { return m_relations.size(); }

private:
    std::unordered_map<std::int32_t, FactionRelation> m_relations;
};
