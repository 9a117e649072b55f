// The renderer-independent interface for gathering the vertex data of many
// drawables into shared pools (one set of device buffers for several pieces
// of geometry). Every operation has a do-nothing default, so a renderer
// without pooling needs no manager of its own; the Direct3D 9 renderer
// derives one.
//
// The process keeps one current manager: constructing a manager makes it the
// current one; destroying the current manager clears the pointer (destroying
// another one leaves the current manager in place).
#pragma once

#include "engine/system/mem_object.h"

#include <cstdint>

class NiGeometryData;
class NiGeometryPool;
class NiScreenTexture;
class NiSkinInstance;

class NiGeometryPoolManager : public NiMemObject {
public:
    NiGeometryPoolManager();
    virtual ~NiGeometryPoolManager();
    NiGeometryPoolManager(const NiGeometryPoolManager&) = delete;
    NiGeometryPoolManager& operator=(const NiGeometryPoolManager&) = delete;

    // The current manager, or null.
    static NiGeometryPoolManager* GetManager() { return ms_pkManager; }

    // A new pool of the kind (the renderer uses 0, 1 and 2), or null.
    virtual NiGeometryPool* CreatePool(std::uint32_t uiKind) { return nullptr; }
    // Destroys an empty pool; false for null or a pool that holds geometry.
    virtual bool DestroyPool(NiGeometryPool* pkPool) { return false; }
    // True when the pool holds no geometry.
    virtual bool IsPoolEmpty(NiGeometryPool* pkPool) const { return true; }
    // Puts a renderable object (a screen texture) or geometry data (with its
    // skin instance, which may be null) into the pool; false when it is
    // already pooled.
    virtual bool AddToPool(NiGeometryPool* pkPool, NiScreenTexture* pkObject) { return false; }
    virtual bool AddGeometryToPool(NiGeometryPool* pkPool, NiGeometryData* pkData, NiSkinInstance* pkSkin) {
        return false;
    }
    // Takes the entry out of its pool (a pool left empty is deleted); false
    // when it was not pooled.
    virtual bool RemoveFromPool(NiScreenTexture* pkObject) { return false; }
    virtual bool RemoveGeometryFromPool(NiGeometryData* pkData, NiSkinInstance* pkSkin) { return false; }

private:
    static NiGeometryPoolManager* ms_pkManager;
};
