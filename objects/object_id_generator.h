#pragma once
// The source of the object ids that the client makes itself (level objects,
// effects, display objects, script callbacks). The game-object interface owns
// one and serves it through requests 5009, 5010, 5011 and 5020.
//
// Two kinds give ids:
//   kind 0  the sequential counter, starting at 2^58 + 1;
//   kind 3  per 16-bit key (high byte, low byte): bits 0..29 the key's
//           sequence number, bits 30..45 the key, higher bits 0.
// Every other kind gives 0, which is no id.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class ObjectIdGenerator {
public:
    static constexpr std::uint32_t kKeyBytes = 256;
    static constexpr std::uint64_t kFirstSequentialId = (std::uint64_t{1} << 58) + 1;
    static constexpr std::uint64_t kSequenceMask = 0x3FFFFFFF;
    static constexpr std::size_t kHistoryLimit = 1000;

    ObjectIdGenerator();
    virtual ~ObjectIdGenerator() = default;

    // Keeps the value in the history (the latest 1000), then GenerateId.
    virtual std::uint64_t RecordAndGenerate(std::uint32_t value, std::uint32_t kind, std::uint32_t parameter);
    // A new id of the kind; for kind 3 the key is the parameter's two low bytes.
    virtual std::uint64_t GenerateId(std::uint32_t kind, std::uint32_t parameter);
    // Moves the key's counter past the low 30 bits of `id`: to those bits + 1,
    // with onlyIfHigher only when they are above the counter. A key byte above
    // 255 changes nothing (logged).
    virtual void ObserveId(std::uint32_t high, std::uint32_t low, std::uint64_t id, bool onlyIfHigher);
    // The key's next sequence number; 0 for a key byte above 255.
    virtual std::uint64_t GetCounter(std::uint32_t high, std::uint32_t low);

    const std::deque<std::uint32_t>& GetHistory() const { return m_history; }

private:
    // Null for a key byte above 255.
    std::uint64_t* KeyedCounter(std::uint32_t high, std::uint32_t low);

    std::vector<std::uint64_t> m_keyedCounters;  // [high * 256 + low], every one starts at 1
    std::uint64_t m_sequentialCounter = kFirstSequentialId;
    std::deque<std::uint32_t> m_history;
};
