#include "resources/front/memory_file_table.h"

#include <utility>

MemoryFileTable& MemoryFileTable::Get() {
    static MemoryFileTable table;
    return table;
}

bool MemoryFileTable::RegisterMemoryFile(const std::string& name, std::vector<std::uint8_t> bytes) {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_files.emplace(name, std::move(bytes)).second;
}

bool MemoryFileTable::RemoveMemoryFile(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_files.erase(name) != 0;
}

std::optional<std::vector<std::uint8_t>> MemoryFileTable::TakeMemoryFile(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_files.find(name);
    if (found == m_files.end()) return std::nullopt;
    std::vector<std::uint8_t> bytes = std::move(found->second);
    m_files.erase(found);
    return bytes;
}

bool MemoryFileTable::HasMemoryFile(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_files.count(name) != 0;
}

std::size_t MemoryFileTable::Count() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_files.size();
}

void MemoryFileTable::RaiseBusy() { m_busy.fetch_add(1); }

void MemoryFileTable::LowerBusy() {
    std::uint16_t busy = m_busy.load();
    while (busy > 0 && !m_busy.compare_exchange_weak(busy, static_cast<std::uint16_t>(busy - 1))) {
    }
}
