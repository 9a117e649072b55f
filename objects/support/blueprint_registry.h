#pragma once
// What the client has learned about user-made models and blueprints: one
// process-wide registry, made on first use and never destroyed. The
// inventory, item and exhibit code and the server's content notices fill
// and ask it.
#include <cstdint>
#include <map>

struct UserModelRecord {
    std::uint64_t m_id = 0;
    std::uint64_t m_blueprintId = 0;  // 0: none
};

struct BlueprintRecord {
    std::uint64_t m_id = 0;
    std::uint32_t m_reviewState = 0;
    bool m_modelReady = false;
    bool m_iconReady = false;
};

class BlueprintRegistry {
public:
    static BlueprintRegistry& Get();

    std::map<std::uint64_t, UserModelRecord>& UserModels() { return m_userModels; }
    std::map<std::uint64_t, BlueprintRecord>& Blueprints() { return m_blueprints; }
    // Empties both maps (the local player's inventory shuts down).
    void Clear();

private:
    BlueprintRegistry() = default;

    std::map<std::uint64_t, UserModelRecord> m_userModels;
    std::map<std::uint64_t, BlueprintRecord> m_blueprints;
};
