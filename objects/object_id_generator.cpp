#include "objects/object_id_generator.h"

#include <algorithm>

#include "client/core/log/logger.h"

ObjectIdGenerator::ObjectIdGenerator() : m_keyedCounters(kKeyBytes * kKeyBytes, 1) {}

std::uint64_t ObjectIdGenerator::RecordAndGenerate(std::uint32_t value, std::uint32_t kind,
                                                   std::uint32_t parameter) {
    m_history.push_back(value);
    while (m_history.size() > kHistoryLimit) m_history.pop_front();
    return GenerateId(kind, parameter);
}

std::uint64_t ObjectIdGenerator::GenerateId(std::uint32_t kind, std::uint32_t parameter) {
    if (kind == 0) return m_sequentialCounter++;
    if (kind != 3) return 0;
    const std::uint32_t high = std::min<std::uint32_t>((parameter & 0xFF00) >> 8, kKeyBytes - 1);
    const std::uint32_t low = std::min<std::uint32_t>(parameter & 0xFF, kKeyBytes - 1);
    std::uint64_t& counter = *KeyedCounter(high, low);
    const std::uint64_t count = counter & kSequenceMask;
    ++counter;
    return ((static_cast<std::uint64_t>(high) << 8 | low) << 30) | count;
}

void ObjectIdGenerator::ObserveId(std::uint32_t high, std::uint32_t low, std::uint64_t id,
                                  bool onlyIfHigher) {
    std::uint64_t* counter = KeyedCounter(high, low);
    if (!counter) {
        Logger::Get()->Log(3, u"ObjectIdGenerator: key (%u, %u) out of range, id %llu not observed", high,
                           low, static_cast<unsigned long long>(id));
        return;
    }
    const std::uint64_t value = id & kSequenceMask;
    if (onlyIfHigher && value <= *counter) return;
    *counter = value + 1;
}

std::uint64_t ObjectIdGenerator::GetCounter(std::uint32_t high, std::uint32_t low) {
    const std::uint64_t* counter = KeyedCounter(high, low);
    return counter ? *counter : 0;
}

std::uint64_t* ObjectIdGenerator::KeyedCounter(std::uint32_t high, std::uint32_t low) {
    if (high >= kKeyBytes || low >= kKeyBytes) return nullptr;
    return &m_keyedCounters[static_cast<std::size_t>(high) * kKeyBytes + low];
}
