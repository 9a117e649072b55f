// The interface of the external asset handlers: one handler per file kind
// (NIF, KF, KFM) registers, loads, caches, hands out and drops the assets
// that parameter records name. Handlers keep one cache entry per file name,
// hand out the cached asset while nobody else holds it and a recorded clone
// otherwise.
//
// Asset names come from scene and model files, so a handler opens a file
// only when its name lies below the asset root (SetAssetRoot); any other
// name fails to load as a missing file would.
#pragma once

#include "engine/entities/entity_types.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/shared_string.h"

#include <string>

class NiExternalAssetParams;
class NiObject;

class AssetLoadHandler : public NiRefObject {
public:
    virtual bool AcceptsParams(const NiExternalAssetParams* pkParams) const = 0;
    virtual std::uint32_t CountAssets(const NiExternalAssetParams* pkParams) const = 0;
    virtual bool Register(const NiExternalAssetParams* pkParams) = 0;
    // Loads every registered name that is not loaded yet (params, when
    // given, only select the handler).
    virtual bool LoadAll(const NiExternalAssetParams* pkParams, EntityErrorSink* pkErrors,
                         AssetLoadService* pkAssetManager) = 0;
    virtual bool Load(const NiExternalAssetParams* pkParams, EntityErrorSink* pkErrors,
                      AssetLoadService* pkAssetManager) = 0;
    virtual void Unload(const NiExternalAssetParams* pkParams, AssetLoadService* pkAssetManager) = 0;
    virtual void UnloadAll(const NiExternalAssetParams* pkParams, AssetLoadService* pkAssetManager) = 0;
    // Drops clones nobody else holds and unloads assets nobody uses.
    virtual void UnloadUnused(const NiExternalAssetParams* pkParams, AssetLoadService* pkAssetManager) = 0;
    virtual bool GetAlwaysClone(const NiExternalAssetParams* pkParams) const = 0;
    // Refused (false) once any name is registered.
    virtual bool SetAlwaysClone(bool bAlwaysClone, const NiExternalAssetParams* pkParams) = 0;
    // Hands the asset to the params; false when not handled, not registered
    // or not loaded.
    virtual bool Fetch(NiExternalAssetParams* pkParams) = 0;
    virtual NiSharedString GetAssetTag() const = 0;

    // The folder below which asset files may be opened (absolute, standard
    // form). Empty until set: then no asset file is opened.
    static void SetAssetRoot(const char* pcRoot);
    static const std::string& GetAssetRoot();
    // The file to open for an asset name: the name itself when it lies
    // below the asset root, else empty.
    static std::string ResolveAssetPath(const NiSharedString& kName);

protected:
    // The cache key of the params' asset name ("" for none).
    static std::string AssetKey(const NiExternalAssetParams* pkParams);
    // A copy of the object graph whose objects keep their names.
    static NiObject* CloneForHandout(NiObject* pkObject);
    // Reports the message with the file name, when there is a sink.
    static void ReportLoadError(EntityErrorSink* pkErrors, const NiSharedString& kMessage,
                                const NiSharedString& kFile);
};

using AssetLoadHandlerPtr = NiRefPtr<AssetLoadHandler>;
