#pragma once
// The registry of game-message kinds: a table of descriptors indexed by
// message id (1773 slots, ids 0 to 1772; null where an id has no kind) and an
// index by name. It is built on first use from the generated table of the
// message catalogue and lives until the process ends.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class GameMessageDescriptor;

class GameMessageRegistry {
public:
    static constexpr std::uint32_t kSlotCount = 1773;
    // The id a name without a kind turns into: one past the last id.
    static constexpr std::uint32_t kUnknownId = kSlotCount;

    // The process-wide registry, built on the first call. The first call must
    // come before any other thread uses the registry (the client calls it on
    // the main thread only).
    static GameMessageRegistry& Get();

    // A registry over the given id table, which it takes over (its size need
    // not be kSlotCount); builds the name index.
    explicit GameMessageRegistry(std::vector<GameMessageDescriptor*> idTable);
    // Destroys every descriptor, then releases both indexes.
    ~GameMessageRegistry();
    GameMessageRegistry(const GameMessageRegistry&) = delete;
    GameMessageRegistry& operator=(const GameMessageRegistry&) = delete;

    // Null for an id without a kind and for an id past the table.
    GameMessageDescriptor* FindByID(std::uint32_t id) const;
    // Exact, case-sensitive lookup; null when the name is not in the index.
    GameMessageDescriptor* FindByName(std::string_view name) const;
    // The id of the kind of that exact name; kUnknownId when there is none.
    std::uint32_t FindIdByName(std::string_view name) const;

    // Fills the name index from the id table in id order, leaving out empty
    // slots and kinds without a name. A name found under two ids maps to the
    // higher one.
    void BuildNameIndex();

    const std::vector<GameMessageDescriptor*>& IdTable() const { return m_idTable; }
    std::size_t NameCount() const { return m_nameIndex.size(); }

private:
    GameMessageRegistry();

    std::vector<GameMessageDescriptor*> m_idTable;
    std::map<std::string, GameMessageDescriptor*, std::less<>> m_nameIndex;
};

// Generated from the message catalogue: sizes the table to kSlotCount and
// stores a new descriptor at the id of every catalogue row, null elsewhere.
void FillGameMessageTable(std::vector<GameMessageDescriptor*>& table);
