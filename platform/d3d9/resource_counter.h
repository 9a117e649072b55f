// Resources that must be gone before a device can be reset (those in the
// default pool, extra swap chains and depth surfaces) carry a counter token:
// the device shares the counter with them and reads it in Reset.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace d3d9 {

using ResourceCount = std::shared_ptr<std::atomic<std::uint32_t>>;

class ResourceCounter {
public:
    ResourceCounter() = default;
    explicit ResourceCounter(ResourceCount kCount) : m_kCount(std::move(kCount)) {
        if (m_kCount) m_kCount->fetch_add(1);
    }
    ~ResourceCounter() {
        if (m_kCount) m_kCount->fetch_sub(1);
    }
    ResourceCounter(const ResourceCounter&) = delete;
    ResourceCounter& operator=(const ResourceCounter&) = delete;

private:
    ResourceCount m_kCount;
};

}  // namespace d3d9
