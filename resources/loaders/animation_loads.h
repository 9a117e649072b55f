#pragma once
// The load thread's loaders of engine files and animations: KF sequence
// sets, the pick of one sequence, animation sets from KFM files with the
// files they depend on, the hooking of the model and the KF files once they
// have arrived, the completion of a model or animation-set request, and the
// textures a loaded scene names.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/core/requests/load_dependencies.h"
#include "engine/main/object.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"

class AnimationSet;
class NiAVObject;
class ResMgrMessage11000;

using DependencyMap = std::map<std::string, LoadDependency>;

// The controller sequences of one KF file, in file order.
class KFSequenceSet : public NiRefObject {
public:
    std::vector<NiRefPtr<NiObject>> objects;
};
using KFSequenceSetPtr = NiRefPtr<KFSequenceSet>;

// The name of the request's resource (empty without one).
std::string LoadRequestName(const ResMgrMessage11000& request);

// The "_Anim.h" companion of a KFM path: the path without its extension (cut
// only when the dot follows the last separator) and "_Anim.h".
std::string AnimHeaderPathOf(const std::string& kfmPath);

// From the cache, else loaded (and cached when asked); with cloneAll a new
// set of clones. Null when the file gives no set.
KFSequenceSetPtr LoadKFSequenceSet(const std::string& path, bool cache, bool cloneAll);
// One sequence of a KF file; null (with a log line) when the file did not
// load or the index is out of range.
NiRefPtr<NiObject> LoadNiSequence(const std::string& path, std::uint32_t index, bool cache, bool clone);

// The set of a KFM file: from the cache (no dependencies), pending (null,
// pending = true) while another request creates it, else created with its
// dependencies listed: the model, the "_Anim.h" header and the KF files.
NiRefPtr<AnimationSet> LoadAnimationSet(const std::string& path, bool clone, bool preloadKFs,
                                        DependencyMap& dependencies, bool& pending);
// Hooks the arrived model and KF files to the request's set and reads the
// sequence names; the ".etk" files of the names become new dependencies.
bool FinishAnimationSet(ResMgrMessage11000& request);
bool HookModelToAnimationSet(AnimationSet* set, const std::string& kfmPath, NiAVObject* root);
bool HookKFToAnimationSet(AnimationSet* set, KFSequenceSet* sequences, const std::string& kfPath);

// A dependency child of the parent for the path: notifies OnDependencyLoaded
// with the parent as its callback data. The caller owns it.
ResMgrMessage11000* MakeDependencyChild(const ResMgrMessage11000& parent, const std::string& path,
                                        const LoadDependency& entry);
// The completion of a dependency child (main thread): its results go to the
// parent, and the parent's last arrival sends request 11021.
void OnDependencyLoaded(ResMgrMessage11000* child);

// Points every source texture without pixels under the node at the folder
// and lists its file as a dependency.
void CollectSceneTextures(NiAVObject* node, const std::string& folder, DependencyMap& dependencies);

// The completion of a model (".nif") or animation-set (".kfm") request: the
// name leaves the pending loads; the object is cached when asked; a clone
// named after the file is handed out when asked.
NiRefPtr<NiObject> FinishModelLoad(const std::string& fileName, NiObject* loaded, bool cacheIt, bool cloneIt);
NiRefPtr<AnimationSet> FinishAnimationSetLoad(const std::string& fileName, AnimationSet* loaded, bool cacheIt,
                                              bool cloneIt);
