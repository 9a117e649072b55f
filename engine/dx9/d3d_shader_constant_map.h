// The constants one shader program of a pass receives: an ordered list of
// counted entries, looked up by key. The map knows the object it serves (not
// counted).
#pragma once

#include "engine/dx9/d3d_shader_constant_map_entry.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/tarray.h"

#include <cstdint>

class NiD3DShaderConstantMap : public NiRefObject {
public:
    explicit NiD3DShaderConstantMap(void* pvOwner);
    ~NiD3DShaderConstantMap() override = default;
    NiD3DShaderConstantMap(const NiD3DShaderConstantMap&) = delete;
    NiD3DShaderConstantMap& operator=(const NiD3DShaderConstantMap&) = delete;

    void* GetOwner() const { return m_pvOwner; }
    bool GetFlag() const { return m_ucFlag != 0; }
    void SetFlag(bool bFlag) { m_ucFlag = bFlag ? 1 : 0; }

    // Appends the entry (counted); null is refused. The entry's index.
    std::uint32_t AddEntry(NiD3DShaderConstantMapEntry* pkEntry);
    // The first entry of the key (identity of the shared string), or null.
    NiD3DShaderConstantMapEntry* GetEntry(const NiSharedString& kKey) const;
    NiD3DShaderConstantMapEntry* GetEntryAt(std::uint32_t uiIndex) const;
    std::uint32_t GetEntryCount() const { return m_kEntries.GetSize(); }
    // Releases every entry.
    void RemoveAllEntries() { m_kEntries.RemoveAll(); }

    // Counted objects the map keeps alive for its entries.
    void AddReference(NiRefObject* pkObject);
    std::uint32_t GetReferenceCount() const { return m_kReferences.GetSize(); }

private:
    void* m_pvOwner;
    NiTObjectArray32<NiD3DShaderConstantMapEntry> m_kEntries;
    NiTObjectArray32<NiRefObject> m_kReferences;
    std::uint8_t m_ucFlag = 1;
};

using NiD3DShaderConstantMapPtr = NiRefPtr<NiD3DShaderConstantMap>;
