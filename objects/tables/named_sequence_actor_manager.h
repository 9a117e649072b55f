#pragma once
// The engine's animation actor with a second table of sequence names: the
// resource manager fills it (upper-case names) when it reads the animation
// file, and lookups by name that the engine's own table cannot answer are
// answered from it, whatever the letter case of the name asked. Clones share
// the table.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/animation/animation_actor.h"

class NamedSequenceActorManager : public NiAnimationActor {
public:
    using SequenceNames = std::map<std::string, std::int32_t>;

    // An actor of this class on the KFM model; with `loadFiles` the scene and
    // sequences are loaded through `stream` (a temporary stream when null).
    // The model's base folder is the folder of `kfmPath`. Null when loading
    // fails.
    static NamedSequenceActorManager* Create(NiKFMModel* kfmTool, const char* kfmPath, bool cumulative,
                                             bool loadFiles, NiStream* stream = nullptr);

    NamedSequenceActorManager(NiKFMModel* kfmTool, bool cumulative);
    ~NamedSequenceActorManager() override;

    // A clone of this class sharing the name table; null when the actor has
    // no scene.
    NamedSequenceActorManager* Clone();

    // The id stored for the upper-cased name; NO_SEQUENCE when the name is
    // not there or there is no table.
    std::int32_t FindSequenceByName(const char* name) const override;

    std::shared_ptr<SequenceNames> m_sequenceNames;

protected:
    NiAnimationActor* NewActorForClone() const override;
};
