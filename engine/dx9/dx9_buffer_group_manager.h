// The one process-wide manager of the buffer groups: hands groups out by
// kind number (each with the manager's device), and destroys a group that no
// renderer data record uses.
#pragma once

#include "engine/dx9/dx9_buffer_group.h"

class NiGeometry;
class NiGeometryData;

#include <cstdint>

class NiDX9BufferGroupManager : public NiMemObject {
public:
    // Makes the single instance (device add-referenced; partition flag 0).
    // A second call returns the existing instance.
    static NiDX9BufferGroupManager* Create(d3d9::IDirect3DDevice9* pkDevice, std::uint32_t uiRendererWord);
    static NiDX9BufferGroupManager* GetInstance() { return ms_pkInstance; }

    // Destroys every group, empties the slab and range pools, releases the
    // device and clears the instance pointer.
    virtual ~NiDX9BufferGroupManager();
    NiDX9BufferGroupManager(const NiDX9BufferGroupManager&) = delete;
    NiDX9BufferGroupManager& operator=(const NiDX9BufferGroupManager&) = delete;

    // 0: a new packed group on every request; 1 and 2: the single
    // separate-buffer and ring instances; any other kind: null. A group new
    // to the manager enters its array and receives its device.
    NiDX9BufferGroup* GetGroup(std::uint32_t uiKind);
    // A group whose reference count is 0 leaves the array (the last entry
    // takes its place) and is deleted; false otherwise.
    bool DestroyGroup(NiDX9BufferGroup* pkGroup);
    bool IsGroupUnused(const NiDX9BufferGroup* pkGroup) const {
        return pkGroup && pkGroup->GetRefCount() == 0;
    }

    // ---- renderer data. Every release purges the group (gives back all its
    // buffers) when no record uses it any more.

    // The record of a single-stream object made by the group; null without
    // a group or a buffer.
    NiDX9GeometryRendererData* CreateSingleStreamRendererData(NiDX9BufferGroup* pkGroup,
                                                              std::uint32_t uiVertexCount,
                                                              std::uint32_t uiStride, std::uint32_t uiFVF);
    // The records of a geometry made by the group: one per skin partition
    // when the partition flag is set and the geometry's skin instance has a
    // partition, else one for its geometry data. False when a record could
    // not be made.
    bool CreateGeometryRendererData(NiGeometry* pkGeometry, NiDX9BufferGroup* pkGroup);
    void ReleaseSingleStreamRendererData(NiDX9GeometryRendererData* pkRecord);
    // Releases the geometry's records (its partitions' and its data's).
    void ReleaseGeometryRendererData(NiGeometry* pkGeometry);
    // The record of one geometry data / of every partition.
    void ReleaseGeometryDataRendererData(NiGeometryData* pkData);
    void ReleasePartitionRendererData(NiSkinPartition* pkPartition);

    std::uint32_t GetGroupCount() const { return m_uiGroupCount; }
    std::uint32_t GetGroupCapacity() const { return m_uiGroupCapacity; }
    NiDX9BufferGroup* GetGroupAt(std::uint32_t uiIndex) const {
        return uiIndex < m_uiGroupCount ? m_ppkGroups[uiIndex] : nullptr;
    }
    d3d9::IDirect3DDevice9* GetDevice() const { return m_pkDevice; }
    std::uint32_t GetRendererWord() const { return m_uiRendererWord; }
    // Set: a skinned geometry whose skin instance has a partition gets one
    // record per partition.
    bool GetPartitionFlag() const { return m_ucPartitionFlag != 0; }
    void SetPartitionFlag(bool bFlag) { m_ucPartitionFlag = bFlag ? 1 : 0; }

private:
    NiDX9BufferGroupManager(d3d9::IDirect3DDevice9* pkDevice, std::uint32_t uiRendererWord);
    void AddGroup(NiDX9BufferGroup* pkGroup);
    // Purges the group when its reference count is back at 0.
    static void PurgeIfUnused(NiDX9BufferGroup* pkGroup);

    static NiDX9BufferGroupManager* ms_pkInstance;

    NiDX9BufferGroup** m_ppkGroups = nullptr;
    std::uint32_t m_uiGroupCapacity = 0;
    std::uint32_t m_uiGroupCount = 0;
    d3d9::IDirect3DDevice9* m_pkDevice;
    std::uint32_t m_uiRendererWord;
    std::uint8_t m_ucPartitionFlag = 0;
};
