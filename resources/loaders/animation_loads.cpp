#include "resources/loaders/animation_loads.h"

#include <list>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/util/text_convert.h"
#include "engine/animation/controller_sequence.h"
#include "engine/animation/kfm_model.h"
#include "engine/main/av_object.h"
#include "engine/main/cloning_process.h"
#include "engine/main/node.h"
#include "engine/main/source_texture.h"
#include "engine/main/stream.h"
#include "engine/main/texturing_property.h"
#include "resources/front/asset_caches.h"
#include "resources/front/resmgr_interface.h"
#include "resources/front/resource_locator.h"
#include "resources/front/whole_file.h"
#include "resources/loaders/animation_set.h"
#include "resources/loaders/asset_paths.h"

namespace {

AssetCaches::Cache& AnimationLoadCache(AssetCaches::LoadThreadCache which) {
    return AssetCaches::Get().loadThread[which];
}

std::string LowerAsciiText(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

LoadDependency DependencyOptions(std::uint8_t asTexturingProperty, std::uint8_t fetchOnly,
                                 std::uint8_t reportMissing) {
    LoadDependency entry;
    entry.asTexturingProperty = asTexturingProperty;
    entry.fetchOnly = fetchOnly;
    entry.reportMissing = reportMissing;
    return entry;
}

std::string SharedText(const NiSharedString& text) { return text.Exists() ? text.c_str() : std::string(); }

// The KF sequences of a file, by the engine's stream load.
bool LoadKFSequencesInto(const std::string& path, KFSequenceSet& set) {
    NiStream stream;
    if (!stream.Load(path.c_str())) return false;
    for (std::uint32_t i = 0; i < stream.GetObjectCount(); ++i) {
        NiObject* object = stream.GetObjectAt(i);
        if (NiDynamicCast<NiControllerSequence>(object)) set.objects.emplace_back(object);
    }
    return !set.objects.empty();
}

}  // namespace

std::string LoadRequestName(const ResMgrMessage11000& request) { return RequestResource(request).GetName(); }

std::string AnimHeaderPathOf(const std::string& kfmPath) {
    const std::size_t dot = kfmPath.rfind('.');
    const std::size_t separator = kfmPath.find_last_of("\\/");
    std::string base = kfmPath;
    if (dot != std::string::npos && (separator == std::string::npos || dot > separator)) base.resize(dot);
    return base + "_Anim.h";
}

KFSequenceSetPtr LoadKFSequenceSet(const std::string& path, bool cache, bool cloneAll) {
    const std::string key = NormalizeAssetPath(path);
    AssetCaches::Cache& kfCache = AnimationLoadCache(AssetCaches::kKfSetCache);
    KFSequenceSetPtr set;
    if (auto found = kfCache.find(key); found != kfCache.end()) {
        found->second.lastUse = AssetCacheNow();
        set = static_cast<KFSequenceSet*>(found->second.object.Get());
    } else if (CheckAssetPathLength(path)) {
        KFSequenceSetPtr loaded = new KFSequenceSet;
        if (LoadKFSequencesInto(key, *loaded)) {
            set = loaded;
            if (cache) kfCache[key] = AssetCacheEntry(set.Get(), AssetCacheNow());
        }
    }
    if (set && cloneAll) {
        KFSequenceSetPtr clones = new KFSequenceSet;
        for (const NiRefPtr<NiObject>& object : set->objects)
            clones->objects.emplace_back(object ? object->Clone() : nullptr);
        return clones;
    }
    return set;
}

NiRefPtr<NiObject> LoadNiSequence(const std::string& path, std::uint32_t index, bool cache, bool clone) {
    const KFSequenceSetPtr set = LoadKFSequenceSet(path, cache, false);
    if (!set) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"Failed to load NiSequence %S", path.c_str());
        return nullptr;
    }
    if (index >= set->objects.size()) {
        Logger::Get()->LogChannel(3, kLogChannelResource,
                                  u"NiSequence %S only had %d sequences (wanted index %d)", path.c_str(),
                                  static_cast<int>(set->objects.size()), static_cast<int>(index));
        return nullptr;
    }
    NiObject* object = set->objects[index];
    if (clone && object) return object->Clone();
    return object;
}

NiRefPtr<AnimationSet> LoadAnimationSet(const std::string& path, bool clone, bool preloadKFs,
                                        DependencyMap& dependencies, bool& pending) {
    pending = false;
    const std::string key = NormalizeAssetPath(path);
    AssetCaches& caches = AssetCaches::Get();
    AssetCaches::Cache& setCache = caches.loadThread[AssetCaches::kAnimationSetCache];
    if (auto found = setCache.find(key); found != setCache.end()) {
        found->second.lastUse = AssetCacheNow();
        auto* cached = static_cast<AnimationSet*>(found->second.object.Get());
        if (clone) return CloneAnimationSet(cached);
        return cached;
    }
    if (caches.pendingLoads.count(key) != 0) {
        pending = true;
        return nullptr;
    }
    NiRefPtr<AnimationSet> set = CheckAssetPathLength(path) ? CreateAnimationSet(key) : nullptr;
    if (!set) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"RESOURCE: could not Create() KFM %S",
                                  path.c_str());
        return nullptr;
    }
    caches.pendingLoads.insert(key);
    const NiKFMModel* model = set->GetKFMModel();
    const std::string modelPath = NormalizeAssetPath(SharedText(model->GetFullModelPath()));
    if (!modelPath.empty()) dependencies[modelPath] = DependencyOptions(1, 0, 1);
    dependencies[AnimHeaderPathOf(key)] = DependencyOptions(1, 1, 1);
    for (const std::uint32_t id : model->GetSequenceIDList()) {
        const std::string kfPath = NormalizeAssetPath(SharedText(model->GetFullKFPath(id)));
        if (kfPath.empty()) continue;
        dependencies[kfPath] = preloadKFs ? DependencyOptions(1, 0, 1) : DependencyOptions(1, 1, 1);
    }
    return set;
}

bool HookModelToAnimationSet(AnimationSet* set, const std::string& kfmPath, NiAVObject* root) {
    if (!set || !root) {
        Logger::Get()->LogChannel(3, kLogChannelResource,
                                  u"RESOURCE: KFM %S could not be hooked to NIF.  NULL pointer.",
                                  kfmPath.c_str());
        return false;
    }
    NiKFMModel* model = set->GetKFMModel();
    if (!model->GetRootName().Exists() || !root->GetObjectByName(model->GetRootName()))
        model->SetRootName(root->GetName());
    if (!set->ReplaceSceneRoot(root)) return false;
    root->SetName(NiSharedString(NormalizeAssetPath(kfmPath).c_str()));
    return true;
}

bool HookKFToAnimationSet(AnimationSet* set, KFSequenceSet* sequences, const std::string& kfPath) {
    if (!set || !sequences) {
        Logger::Get()->LogChannel(3, kLogChannelResource,
                                  u"RESOURCE: could not hook KF %S to KFM.  NULL pointer.", kfPath.c_str());
        return false;
    }
    const NiKFMModel* model = set->GetKFMModel();
    const std::string wanted = NormalizeAssetPath(kfPath);
    bool added = false;
    for (const std::uint32_t id : model->GetSequenceIDList()) {
        if (NormalizeAssetPath(SharedText(model->GetFullKFPath(id))) != wanted) continue;
        const NiKFMModel::KFMSequence* entry = model->GetSequence(id);
        if (!entry || entry->m_uiKfIndex >= sequences->objects.size()) continue;
        NiObject* object = sequences->objects[entry->m_uiKfIndex];
        if (!object) continue;
        NiRefPtr<NiObject> copy = object->Clone();
        auto* sequence = NiDynamicCast<NiControllerSequence>(copy.Get());
        if (sequence && set->AddSequence(static_cast<std::int32_t>(id), sequence)) added = true;
    }
    return added;
}

bool FinishAnimationSet(ResMgrMessage11000& request) {
    auto* set = static_cast<AnimationSet*>(request.m_animationSet.Get());
    if (set && set->HasSequenceNameMap()) return true;
    const std::string requestName = LoadRequestName(request);
    bool hooked = false;
    for (auto entry = request.m_loadedDependencies.begin(); entry != request.m_loadedDependencies.end();
         ++entry) {
        auto* root = NiDynamicCast<NiAVObject>(entry->second.results[kLoadResultObject].Get());
        if (!root) continue;
        hooked = HookModelToAnimationSet(set, requestName, root);
        if (hooked) request.m_loadedDependencies.erase(entry);
        break;
    }
    if (!hooked) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"RESOURCE: Could not hook NIF to KFM %S",
                                  requestName.c_str());
        request.m_loadedDependencies.clear();
        request.m_animationSet = nullptr;
        return false;
    }
    for (auto entry = request.m_loadedDependencies.begin(); entry != request.m_loadedDependencies.end();
         ++entry) {
        if (entry->first.find("_Anim.h") == std::string::npos) continue;
        std::string text;
        if (ReadResourceFileToString(WidenAsciiString(entry->first), text, true)) {
            set->ReadAnimHeader(text);
            std::list<std::string> names;
            if (set->GetSequenceNames(names)) {
                const NiKFMModel* model = set->GetKFMModel();
                for (const std::string& name : names) {
                    const std::string lower = LowerAsciiText(name);
                    const std::int32_t id = set->GetSequenceId(lower);
                    // A name without a sequence id, or whose id names no KF
                    // file, has no folder to look in: it is skipped.
                    if (id == AnimationSet::kNoSequence) continue;
                    const std::string kfPath =
                        NormalizeAssetPath(SharedText(model->GetFullKFPath(static_cast<std::uint32_t>(id))));
                    if (kfPath.empty()) continue;
                    request.m_dependencies[AssetFolderOf(kfPath) + lower + ".etk"] =
                        DependencyOptions(1, 1, 0);
                }
            }
        }
        request.m_loadedDependencies.erase(entry);
        break;
    }
    for (auto& [path, loaded] : request.m_loadedDependencies) {
        if (auto* sequences = static_cast<KFSequenceSet*>(loaded.sequences.Get()))
            HookKFToAnimationSet(set, sequences, path);
    }
    request.m_loadedDependencies.clear();
    return true;
}

ResMgrMessage11000* MakeDependencyChild(const ResMgrMessage11000& parent, const std::string& path,
                                        const LoadDependency& entry) {
    auto* child = new ResMgrMessage11000();
    child->m_resource = new FileResourceLocator(path);
    child->m_path = path;
    child->m_callback = &OnDependencyLoaded;
    child->m_context = const_cast<ResMgrMessage11000*>(&parent);
    child->m_notify = true;
    child->m_postProcess = false;
    child->m_cache = parent.m_cache;
    child->m_clone = parent.m_clone;
    child->m_priority = parent.m_priority;
    child->m_priorityPosition = parent.m_priorityPosition;
    child->m_placementZone = parent.m_placementZone;
    child->m_texturingProperty = entry.asTexturingProperty != 0;
    child->m_fetchOnly = entry.fetchOnly != 0;
    child->m_reportMissing = entry.reportMissing != 0;
    child->m_searchDirectories = entry.searchFolders;
    return child;
}

void OnDependencyLoaded(ResMgrMessage11000* child) {
    if (!child || !child->m_context) return;
    auto* parent = static_cast<ResMgrMessage11000*>(child->m_context);
    const std::string name = LoadRequestName(*child);
    auto awaited = parent->m_dependencies.find(name);
    if (awaited == parent->m_dependencies.end()) {
        Logger::Get()->Log(5, u"Received DependencyLoaded child that wasn't in mapDependencies [%S][%S]",
                           LoadRequestName(*parent).c_str(), name.c_str());
        return;
    }
    LoadedDependency& loaded = parent->m_loadedDependencies[name];
    loaded.results = child->m_results;
    loaded.animationSet = child->m_animationSet;
    loaded.sequences = child->m_sequences;
    parent->m_dependencies.erase(awaited);
    if (!parent->m_dependencies.empty()) return;
    ResMgrMessage11021 ready;
    ready.m_request = parent;
    if (auto* manager = ZatInterfaceManager::Get()) manager->Dispatch(ZAT_MAIN_INTERFACE_RESMGR, &ready);
}

void CollectSceneTextures(NiAVObject* node, const std::string& folder, DependencyMap& dependencies) {
    auto* parent = NiDynamicCast<NiNode>(node);
    if (!parent) return;
    for (std::uint16_t i = 0; i < parent->GetArrayCount(); ++i) {
        NiAVObject* child = parent->GetAt(i);
        if (!child) continue;
        if (auto* texturing = static_cast<NiTexturingProperty*>(child->GetProperty(NiProperty::TEXTURING))) {
            const NiTexturingProperty::NiMapArray& maps = texturing->GetMaps();
            for (std::uint32_t m = 0; m < maps.GetSize(); ++m) {
                const NiTexturingProperty::Map* map = maps.GetAt(m);
                auto* source = map ? NiDynamicCast<NiSourceTexture>(map->GetTexture()) : nullptr;
                if (!source || source->GetSourcePixelData()) continue;
                const std::string path = folder + AssetFileNameOf(SharedText(source->GetFilename()));
                source->SetPlatformFilename(NiSharedString(path.c_str()));
                dependencies[path] = DependencyOptions(1, 1, 1);
            }
        }
        if (NiDynamicCast<NiNode>(child)) CollectSceneTextures(child, folder, dependencies);
    }
}

NiRefPtr<NiObject> FinishModelLoad(const std::string& fileName, NiObject* loaded, bool cacheIt,
                                   bool cloneIt) {
    const std::string key = NormalizeAssetPath(fileName);
    AssetCaches& caches = AssetCaches::Get();
    caches.pendingLoads.erase(key);
    if (!loaded) return nullptr;
    NiRefPtr<NiObject> hold = loaded;
    if (cacheIt) caches.loadThread[AssetCaches::kModelCache][key] = AssetCacheEntry(loaded, AssetCacheNow());
    if (!cloneIt) return hold;
    NiCloningProcess cloning(37);
    NiRefPtr<NiObject> copy = loaded->Clone(cloning);
    if (auto* named = NiDynamicCast<NiObjectNET>(copy.Get()))
        named->SetName(NiSharedString(fileName.c_str()));
    return copy;
}

NiRefPtr<AnimationSet> FinishAnimationSetLoad(const std::string& fileName, AnimationSet* loaded, bool cacheIt,
                                              bool cloneIt) {
    const std::string key = NormalizeAssetPath(fileName);
    AssetCaches& caches = AssetCaches::Get();
    caches.pendingLoads.erase(key);
    if (!loaded) return nullptr;
    NiRefPtr<AnimationSet> hold = loaded;
    if (cacheIt) {
        loaded->ResetRecord();
        caches.loadThread[AssetCaches::kAnimationSetCache][key] = AssetCacheEntry(loaded, AssetCacheNow());
    }
    if (!cloneIt) return hold;
    NiRefPtr<AnimationSet> copy = CloneAnimationSet(loaded);
    if (copy && copy->GetSceneRoot()) copy->GetSceneRoot()->SetName(NiSharedString(fileName.c_str()));
    return copy;
}
