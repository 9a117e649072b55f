// Extra data in which the renderer caches, per shader stage, the objects its
// shader-constant maps resolved for one drawable. It is neither saved with its
// owner nor copied to its owner's clones; what the entries point at belongs to
// the scene.
#pragma once

#include "engine/main/extra_data.h"

#include <cstdint>

class NiSCMExtraData : public NiExtraData {
    NiDeclareRTTI;

public:
    // The name the renderer looks the cache up by.
    static constexpr const char* CACHE_NAME = "__ZUV_SCMData";

    // One resolved object under the key the renderer composes from the pass
    // and the mapping index.
    struct Entry {
        std::uint32_t m_uiKey = 0;
        void* m_pvObject = nullptr;
    };

    NiSCMExtraData() = default;
    // Named CACHE_NAME; the first and third tables get uiFirstCount
    // entries, the second uiSecondCount (none for a count of 0).
    NiSCMExtraData(std::uint32_t uiFirstCount, std::uint32_t uiSecondCount);
    ~NiSCMExtraData() override;
    NiSCMExtraData(const NiSCMExtraData&) = delete;
    NiSCMExtraData& operator=(const NiSCMExtraData&) = delete;

    bool IsStreamable() const override { return false; }
    bool IsCloneable() const override { return false; }

    std::uint32_t GetFirstCount() const { return m_uiFirstCount; }
    std::uint32_t GetSecondCount() const { return m_uiSecondCount; }
    // Table 0-2; null past 2 or for an empty table.
    Entry* GetTable(std::uint32_t uiTable) const;
    std::uint32_t GetTableSize(std::uint32_t uiTable) const;
    // Word 0 is free for the renderer; words 1-3 are the cursors of the
    // three tables. 0 past 3.
    std::uint32_t GetWord(std::uint32_t uiWord) const { return uiWord < 4 ? m_auiWords[uiWord] : 0; }
    void SetWord(std::uint32_t uiWord, std::uint32_t uiValue) {
        if (uiWord < 4) {
            m_auiWords[uiWord] = uiValue;
        }
    }

private:
    std::uint32_t m_uiFirstCount = 0;
    std::uint32_t m_uiSecondCount = 0;
    std::uint32_t m_auiWords[4] = {};
    Entry* m_apkTables[3] = {};
};
