// The engine's hash maps by integer key (bucket = key modulo the bucket
// count) and by text (owned copies of the keys): forms of NiTMapBase.
#pragma once

#include "engine/main/tmap.h"

#include <cstdint>
#include <type_traits>

template <class TKey>
struct NiTHashMapKeys {
    static std::uint32_t Hash(TKey kKey, std::uint32_t uiBuckets) {
        if constexpr (std::is_pointer_v<TKey>) {
            return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(kKey) % uiBuckets);
        } else {
            return static_cast<std::uint32_t>(static_cast<std::uint64_t>(kKey) % uiBuckets);
        }
    }
    static bool Equal(TKey kA, TKey kB) { return kA == kB; }
};

template <class TKey, class TValue>
class NiTHashMap : public NiTMapBase<TKey, TValue, NiTHashMapKeys<TKey>> {
public:
    explicit NiTHashMap(std::uint32_t uiHashSize = 37)
        : NiTMapBase<TKey, TValue, NiTHashMapKeys<TKey>>(uiHashSize) {}
};

// Text keys; the map keeps its own copy of every key.
template <class TValue>
class NiTStringMap : public NiTStringPointerMap<TValue> {
public:
    explicit NiTStringMap(std::uint32_t uiHashSize = 37) : NiTStringPointerMap<TValue>(uiHashSize, true) {}
};
