#include "engine/particles/psys_helpers.h"

#include "engine/main/av_object.h"
#include "engine/main/cloning_process.h"
#include "engine/main/engine_arrays.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/particle_system.h"
#include "engine/system/raw_alloc.h"

float* NiPSysResizeFloatArray(float* pfArray, std::uint32_t uiUsed, std::uint32_t uiNewCapacity) {
    if (uiNewCapacity == 0) {
        NiFree(pfArray);
        return nullptr;
    }
    // Zero bytes are 0.0f, so the shared resize gives the zero tail.
    return static_cast<float*>(
        ni_engine_arrays::ResizeBlock(pfArray, pfArray ? uiUsed : 0, uiNewCapacity, sizeof(float)));
}

NiPoint3 NiPSysUnit(const NiPoint3& kVector) {
    const float fLength = kVector.Length();
    if (fLength <= 1e-6f) {
        return NiPoint3(0.0f, 0.0f, 0.0f);
    }
    return kVector / fLength;
}

NiTransform NiPSysObjectTransform(const NiParticleSystem* pkSystem, const NiAVObject* pkObject) {
    NiTransform kSystem;
    if (pkSystem) {
        kSystem = pkSystem->GetWorldTransform();
    }
    NiTransform kObject;
    if (pkObject) {
        kObject = pkObject->GetWorldTransform();
    }
    return kSystem.Invert() * kObject;
}

NiObject* NiPSysCloneOf(NiCloningProcess& kCloning, const NiObject* pkObject) {
    NiObject* pkClone = nullptr;
    if (pkObject && kCloning.m_pkCloneMap->GetAt(pkObject, pkClone)) {
        return pkClone;
    }
    return nullptr;
}

NiObject* NiPSysClonedOrSame(NiCloningProcess& kCloning, NiObject* pkObject) {
    NiObject* pkClone = NiPSysCloneOf(kCloning, pkObject);
    return pkClone ? pkClone : pkObject;
}

void NiPSysCheckHeldObject(NiStream& kStream, NiAVObject*& pkObject, const char* pcWhat) {
    if (pkObject && !kStream.IsHeldByTopObject(pkObject)) {
        pkObject = nullptr;
        kStream.SetLoadFailed("%s that the file does not hold", pcWhat);
    }
}

bool NiPSysIsHeldModifier(NiStream& kStream, const NiPSysModifier* pkModifier) {
    return pkModifier && pkModifier->GetSystemPointer() &&
           kStream.IsHeldByTopObject(pkModifier->GetSystemPointer());
}

char* NiPSysPointLine(const char* pcName, const NiPoint3& kPoint) {
    return NiGetViewerStringPoint(pcName, kPoint.x, kPoint.y, kPoint.z);
}

bool NiPSysSameSceneObject(const NiAVObject* pkA, const NiAVObject* pkB) {
    if (!pkA || !pkB) {
        return !pkA && !pkB;
    }
    return pkA->GetName() == pkB->GetName();
}
