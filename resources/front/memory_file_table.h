#pragma once
// The in-memory texture file table: files that exist only in memory (the
// textures a terrain file carries), served to the engine's file opening by
// name while a texture is being created from them. Registration, lookup and
// removal take the table's lock; the busy counter is atomic.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class MemoryFileTable {
public:
    // The table of the process.
    static MemoryFileTable& Get();

    // Takes the bytes and keeps them under the name; when the name is
    // already present the new bytes are dropped and the old entry stays.
    // False in that case.
    bool RegisterMemoryFile(const std::string& name, std::vector<std::uint8_t> bytes);
    // Frees the entry; false when there was none.
    bool RemoveMemoryFile(const std::string& name);
    // Takes the entry out: its bytes belong to the caller. Nothing when absent.
    std::optional<std::vector<std::uint8_t>> TakeMemoryFile(const std::string& name);
    bool HasMemoryFile(const std::string& name) const;
    std::size_t Count() const;

    // Raised by one before and lowered by one after each texture creation
    // from the table; the file loader serves the table only while it is above
    // zero. Lowering at zero does nothing.
    void RaiseBusy();
    void LowerBusy();
    std::uint16_t BusyCount() const { return m_busy.load(); }

private:
    mutable std::mutex m_lock;
    std::map<std::string, std::vector<std::uint8_t>> m_files;
    std::atomic<std::uint16_t> m_busy{0};
};

// Raises the busy counter for its lifetime.
class MemoryFileBusyScope {
public:
    MemoryFileBusyScope() { MemoryFileTable::Get().RaiseBusy(); }
    ~MemoryFileBusyScope() { MemoryFileTable::Get().LowerBusy(); }
    MemoryFileBusyScope(const MemoryFileBusyScope&) = delete;
    MemoryFileBusyScope& operator=(const MemoryFileBusyScope&) = delete;
};
