// The visitor that walks a scene for one camera and collects what is to be
// drawn into a visible array. The scene graph hands objects to Process; the
// base hands each one to its OnVisible, and drawable objects append
// themselves (or let the process append them through its own hook).
// Testing objects against the camera's frustum belongs to the camera classes.
#pragma once

#include "engine/main/camera.h"
#include "engine/main/ref_object.h"
#include "engine/system/mem_object.h"

#include <cstdint>

class NiAVObject;

// A growable array of the drawable objects found visible: element storage,
// count, capacity and grow-by step.
class NiVisibleArray : public NiMemObject {
public:
    explicit NiVisibleArray(std::uint32_t uiMaxSize = 16, std::uint32_t uiGrowBy = 16);
    ~NiVisibleArray();
    NiVisibleArray(const NiVisibleArray&) = delete;
    NiVisibleArray& operator=(const NiVisibleArray&) = delete;

    void Add(NiAVObject& kObject);
    void RemoveAll() { m_uiCount = 0; }
    std::uint32_t GetCount() const { return m_uiCount; }
    std::uint32_t GetAllocatedSize() const { return m_uiMaxSize; }
    NiAVObject& GetAt(std::uint32_t uiIndex) const { return *m_ppkArray[uiIndex]; }
    // Grows the storage to at least this many elements (never shrinks).
    void Reserve(std::uint32_t uiMaxSize);

private:
    NiAVObject** m_ppkArray = nullptr;
    std::uint32_t m_uiCount = 0;
    std::uint32_t m_uiMaxSize = 0;
    std::uint32_t m_uiGrowBy;
};

class NiCullingProcess : public NiRefObject {
public:
    // With bUseVirtualAppend set, drawable objects call Append instead of
    // adding themselves to the visible set.
    explicit NiCullingProcess(NiVisibleArray* pkVisibleSet, bool bUseVirtualAppend = false)
        : m_pkVisibleSet(pkVisibleSet), m_bUseVirtualAppend(bUseVirtualAppend) {}
    ~NiCullingProcess() override = default;

    // Collects what is visible of the scene for the camera into the set (the
    // process's own set when null).
    virtual void Cull(NiCamera* pkCamera, NiAVObject* pkScene, NiVisibleArray* pkVisibleSet);
    // The visit operation: hands the object to its OnVisible.
    virtual void Process(NiAVObject* pkObject);
    // The own append hook.
    virtual void Append(NiAVObject& kObject);

    bool GetUseVirtualAppend() const { return m_bUseVirtualAppend; }
    NiVisibleArray* GetVisibleSet() const { return m_pkVisibleSet; }
    void SetVisibleSet(NiVisibleArray* pkVisibleSet) { m_pkVisibleSet = pkVisibleSet; }
    // The camera of the current walk; its world frame is the view.
    NiCamera* GetCamera() const { return m_pkCamera; }
    void SetCamera(NiCamera* pkCamera) { m_pkCamera = pkCamera; }

protected:
    NiVisibleArray* m_pkVisibleSet;
    NiCamera* m_pkCamera = nullptr;
    bool m_bUseVirtualAppend;
};

using NiCullingProcessPtr = NiRefPtr<NiCullingProcess>;
