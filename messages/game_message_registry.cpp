#include "messages/game_message_registry.h"

#include <utility>

#include "messages/game_message_descriptor.h"

namespace {

std::vector<GameMessageDescriptor*> GeneratedGameMessageTable() {
    std::vector<GameMessageDescriptor*> table;
    FillGameMessageTable(table);
    return table;
}

}  // namespace

GameMessageRegistry& GameMessageRegistry::Get() {
    // Built once; destroyed with the other statics at process exit.
    static GameMessageRegistry registry;
    return registry;
}

GameMessageRegistry::GameMessageRegistry() : GameMessageRegistry(GeneratedGameMessageTable()) {}

GameMessageRegistry::GameMessageRegistry(std::vector<GameMessageDescriptor*> idTable)
    : m_idTable(std::move(idTable)) {
    BuildNameIndex();
}

GameMessageRegistry::~GameMessageRegistry() {
    for (GameMessageDescriptor* descriptor : m_idTable) delete descriptor;
    std::vector<GameMessageDescriptor*>().swap(m_idTable);
    m_nameIndex.clear();
}

GameMessageDescriptor* GameMessageRegistry::FindByID(std::uint32_t id) const {
    return id < m_idTable.size() ? m_idTable[id] : nullptr;
}

GameMessageDescriptor* GameMessageRegistry::FindByName(std::string_view name) const {
    auto found = m_nameIndex.find(name);
    return found == m_nameIndex.end() ? nullptr : found->second;
}

std::uint32_t GameMessageRegistry::FindIdByName(std::string_view name) const {
    const GameMessageDescriptor* descriptor = FindByName(name);
    return descriptor ? descriptor->GetID() : kUnknownId;
}

void GameMessageRegistry::BuildNameIndex() {
    for (GameMessageDescriptor* descriptor : m_idTable) {
        if (!descriptor) continue;
        const char* name = descriptor->GetName();
        if (!name) continue;
        m_nameIndex.insert_or_assign(name, descriptor);
    }
}
