// Value types and services shared by entities and components: the 16-byte
// template id, the property type names, and the services handed to the update
// and culling operations.
#pragma once

#include "engine/main/shared_string.h"
#include "engine/main/tlarge_array.h"

#include <cstdint>

class AssetLoadHandler;
class NiCamera;
class NiCullingProcess;
class NiExternalAssetParams;
class NiFactoryRegistry;

// The names of an object's properties, in the order the object lists them.
using NiPropertyNameArray = NiTLargeArray<NiSharedString>;

// True when the array holds the shared entry.
bool NiPropertyNamesContain(const NiPropertyNameArray& kNames, const NiSharedString& kName);

// Identifies the template an entity or component was made from.
class NiTemplateID {
public:
    NiTemplateID() = default;
    NiTemplateID(std::uint8_t a0, std::uint8_t a1, std::uint8_t a2, std::uint8_t a3, std::uint8_t a4,
                 std::uint8_t a5, std::uint8_t a6, std::uint8_t a7, std::uint8_t a8, std::uint8_t a9,
                 std::uint8_t a10, std::uint8_t a11, std::uint8_t a12, std::uint8_t a13, std::uint8_t a14,
                 std::uint8_t a15);

    std::uint8_t GetByte(std::uint32_t uiIndex) const { return uiIndex < 16 ? m_aucBytes[uiIndex] : 0; }
    const std::uint8_t* GetBytes() const { return m_aucBytes; }

    bool operator==(const NiTemplateID& kOther) const;
    bool operator!=(const NiTemplateID& kOther) const { return !(*this == kOther); }

private:
    std::uint8_t m_aucBytes[16] = {};
};

// Receives the problems that components find while they update; the
// component goes on in a defined state after each report.
class EntityErrorSink {
public:
    virtual ~EntityErrorSink() = default;
    virtual void Report(const NiSharedString& kMessage, const NiSharedString& kDescription,
                        const NiSharedString& kEntityName, const NiSharedString& kPropertyName) = 0;
};

// Resolves and loads the external files (NIF, KF, KFM) that components name.
class AssetLoadService {
public:
    virtual ~AssetLoadService() = default;
    // Hands the params to the handler of their class; true when accepted.
    virtual bool Register(NiExternalAssetParams* pkParams) = 0;
    // Fills the params with the asset (loading a registered name first);
    // true when filled.
    virtual bool Retrieve(NiExternalAssetParams* pkParams) = 0;
    // The handler that accepts the params, or null.
    virtual AssetLoadHandler* HandlerFor(NiExternalAssetParams* pkParams) = 0;
    // The asset-handler registry; null means "not ready".
    virtual NiFactoryRegistry* GetAssetFactory() = 0;
};

// The camera and culling process of one rendering pass; what is found goes
// into the culling process's visible set.
class CullingContext {
public:
    CullingContext(NiCamera* pkCamera, NiCullingProcess* pkCuller)
        : m_pkCamera(pkCamera), m_pkCuller(pkCuller) {}
    virtual ~CullingContext() = default;
    NiCamera* GetCamera() const { return m_pkCamera; }
    NiCullingProcess* GetCullingProcess() const { return m_pkCuller; }

private:
    NiCamera* m_pkCamera;
    NiCullingProcess* m_pkCuller;
};

// The property type names and interface kinds, shared strings made when the
// entity library starts and emptied when it stops.
struct NiEntityTypeNames {
    static NiSharedString ms_kFloat;
    static NiSharedString ms_kBool;
    static NiSharedString ms_kInt;
    static NiSharedString ms_kUInt;
    static NiSharedString ms_kShort;
    static NiSharedString ms_kUShort;
    static NiSharedString ms_kString;
    static NiSharedString ms_kPoint2;
    static NiSharedString ms_kPoint3;
    static NiSharedString ms_kQuaternion;
    static NiSharedString ms_kMatrix3;
    static NiSharedString ms_kColor;
    static NiSharedString ms_kColorA;
    static NiSharedString ms_kNiObjectPointer;
    static NiSharedString ms_kEntityPointer;
    static NiSharedString ms_kEntityInterface;
    static NiSharedString ms_kComponentInterface;

    static void CreateTypeNames();
    static void CreateInterfaceNames();
    static void Release();
};
