#pragma once
// The game's animation set: an animation actor made from a KFM file, with
// the sequence-name map read from the KFM's "_Anim.h" companion header.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "engine/animation/animation_actor.h"

// The sequence names of an "_Anim.h" header text (see ReadAnimHeader).
void ParseAnimHeader(const std::string& text, std::map<std::string, std::int32_t>& names);

class AnimationSet : public NiAnimationActor {
public:
    static constexpr std::int32_t kNoSequence = -2;

    AnimationSet(NiKFMModel* model, bool cumulative) : NiAnimationActor(model, cumulative) {}

    // Gives the set a fresh internal record (before it is cached).
    void ResetRecord() { m_record = 0; }

    // Creates the name map when there is none and fills it from the header
    // text: lines up to the first one that is exactly "    {" are skipped;
    // each following line " name = number" adds name -> number; the first
    // line that gives not both ends the reading. Always true.
    bool ReadAnimHeader(const std::string& text);
    bool HasSequenceNameMap() const { return m_names != nullptr; }
    // Appends the names of the map in key order; false without a map.
    bool GetSequenceNames(std::list<std::string>& names) const;
    // The number stored for the lower-cased name; kNoSequence when absent
    // or without a map.
    std::int32_t GetSequenceId(const std::string& name) const;

    // A new set over the same KFM model with a clone of the scene and its
    // sequences (when the set has a scene) and a copy of the name map.
    AnimationSet* CloneSet() const;

private:
    std::uint64_t m_record = 0;
    std::unique_ptr<std::map<std::string, std::int32_t>> m_names;
};
using AnimationSetPtr = NiRefPtr<AnimationSet>;

// Reads the KFM file (through the engine's file layer) and creates a set over
// it; null when the file cannot be read.
AnimationSet* CreateAnimationSet(const std::string& kfmPath);
// A clone for one requester; null for a null set.
AnimationSet* CloneAnimationSet(const AnimationSet* set);
