#include "resources/loaders/preloads.h"

#include "client/core/interface/interface_manager.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/util/text_convert.h"
#include "client/core/version_features.h"
#include "resources/front/resmgr_interface.h"
#include "resources/front/resource_locator.h"
#include "resources/loaders/asset_paths.h"

const std::array<const char*, kStartupPreloadCount> kStartupPreloads = {
    "animations/pawnik/pk_main_noLOD.kfm",           "animations/objects/spark.kfm",
    "animations/objects/cre_ui_dragon.kfm",          "animations/objects/pk_ui_knight.kfm",
    "animations/login/ui_login_darkling.kfm",        "animations/login/ui_login_redcar.kfm",
    "animations/login/ui_login_yellowcar.kfm",       "animations/login/ui_login_pk_redcar.kfm",
    "animations/login/ui_login_pk_yellowcar.kfm",    "animations/login/ui_login_cannon-pawnik-2.kfm",
    "animations/login/ui_login_cannon-pawnik-1.kfm", "animations/login/ui_login_cannon.kfm",
    "animations/login/ui_login_gorilla.kfm",         "animations/objects/obj_tai-chi-bricks.kfm",
    "animations/objects/ui_frontend_01.kfm",         "textures/pawnik/dropshadow.dds",
    "animations/pawnik/unique/pk_login.kf",
};

namespace {

void DispatchToResMgr(InterfaceMessage& message) {
    if (auto* manager = ZatInterfaceManager::Get()) manager->Dispatch(ZAT_MAIN_INTERFACE_RESMGR, &message);
}

void SetRequestPath(ResMgrMessage11000& request, const std::string& path) {
    request.m_resource = new FileResourceLocator(path);
    request.m_path = path;
}

}  // namespace

void InitPreloadRequest(ResMgrMessage11000& request) {
    request.m_kind = 0;
    request.m_cache = true;
    request.m_clone = true;
    request.m_reportMissing = true;
    request.m_postProcess = true;
    request.m_texturingProperty = true;
    request.m_preloadKFs = true;
    request.m_fetchOnly = false;
    request.m_notify = false;
    request.m_textureViaRenderer = false;
    SetPlacement(request, BackgroundPlacement());
}

void PreloadStartupAssets(bool preloadAtStartup) {
    if (!preloadAtStartup) return;
    ResMgrMessage11000 request;
    InitPreloadRequest(request);
    request.m_postProcess = false;
    request.m_clone = false;
    request.m_preloadKFs = false;
    // The handler copies what it accepts, so one request serves every row.
    for (std::size_t row = 0; row < kStartupPreloads.size(); ++row) {
        SetRequestPath(request, kStartupPreloads[row]);
        request.m_preloadKFs = row == kStartupPreloadWithKFs;
        request.m_requestId = LoadRequestIdPool::kNoId;
        DispatchToResMgr(request);
    }
}

ZoneId TargetZoneIdOf(std::int32_t value) { return MakeZoneId(value); }

bool PreloadTargetZone(const ResMgrRequest11005& request) {
    std::int32_t value = 0;
    if (!request.m_config.GetInt32(u"targetZone", value) || value == 0) return false;
    ResMgrMessage11023 zoneFile;
    zoneFile.m_zone = TargetZoneIdOf(value);
    DispatchToResMgr(zoneFile);
    ResMgrMessage11000 load;
    InitPreloadRequest(load);
    SetRequestPath(load, zoneFile.m_name);
    load.m_kind = kResourceKindTargetZoneFile;
    RequestPlacement placement;
    placement.priority = 0.0f;
    placement.position = request.m_position;
    placement.zone = InvalidZoneId();
    SetPlacement(load, placement);
    DispatchToResMgr(load);
    return true;
}

void RequestLevelDependencies(const ResMgrMessage11000& request) {
    for (const auto& entry : request.m_loadedDependencies) {
        if (GetResourceKind(entry.first) != 8) continue;
        ResMgrMessage11000 level;
        InitPreloadRequest(level);
        SetRequestPath(level, entry.first);
        level.m_kind = kResourceKindLevelAfterZone;
        level.m_postProcess = false;
        SetPlacement(level, PlacementOf(request));
        DispatchToResMgr(level);
    }
}

void RequestFileForZone(const std::string& path, const ZoneId& zone, bool postProcess) {
    ResMgrMessage11000 load;
    InitPreloadRequest(load);
    SetRequestPath(load, path);
    load.m_context = new ZoneId(zone);
    load.m_postProcess = postProcess;
    DispatchToResMgr(load);
}

bool PassesFeatureGating(NameValue* configuration) {
    if (!configuration) return true;
    const bool oldForm =
        configuration->Has(u"gatingGameReleaseID") || configuration->Has(u"gatingHolidayEventID") ||
        configuration->Has(u"gatingValidInternal") || configuration->Has(u"gatingMajorReleaseID");
    if (oldForm) {
        std::int32_t release = 0;
        if (configuration->GetInt32(u"gatingMajorReleaseID", release) && release == 3 &&
            !configuration->Has(u"gatingEvents")) {
            configuration->SetWString(u"gatingOnFeature", u"test");
        }
        configuration->Remove(u"gatingGameReleaseID");
        configuration->Remove(u"gatingHolidayEventID");
        configuration->Remove(u"gatingValidInternal");
        configuration->Remove(u"gatingMajorReleaseID");
    }
    const std::string onFeature = NarrowWideString(configuration->GetWStringValue(u"gatingOnFeature"));
    const std::string offFeature = NarrowWideString(configuration->GetWStringValue(u"gatingOffFeature"));
    const bool eventsOn = configuration->GetBoolValue(u"gatingEventsOn");
    const std::string events = NarrowWideString(configuration->GetWStringValue(u"gatingEvents"));
    return CheckFeatureGates(VersionFeatures::Get(), onFeature, offFeature, eventsOn, events);
}
