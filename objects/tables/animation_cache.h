#pragma once
// The animation groups of the "Animations" table: per group and animation
// type (idle, walk, ...) the animations with their normalised chances, loop
// counts, lengths, blend time and priority. Groups are read on first use and
// kept until a game reset empties the cache.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/core/util/global_pointer_set.h"

struct AnimationsRow {
    std::u16string animationName;
    float chance = 0.0f;  // normalised over the rows of its type
    std::uint16_t minLoops = 0;
    std::uint16_t maxLoops = 0;
    float length = 0.0f;
    bool hideEquip = false;
    bool ignoreUpperBody = false;
    bool restartable = false;
    std::u16string faceAnimationName;
    float faceAnimationLength = 0.0f;
    float priority = -1.0f;
    float blendTime = 0.25f;
};

// Animation type -> its rows in table order.
using AnimationGroup = std::map<std::u16string, std::vector<AnimationsRow>>;

class AnimationCache : public RegisteredObject {
public:
    // The priority answered when no listed group has the type.
    static constexpr float kNoPriority = -999.0f;

    // The process-wide cache, made on first use.
    static AnimationCache& Get();
    // The row answered when nothing matches (all defaults).
    static const AnimationsRow& DefaultRow();

    // Reads the group from the database, caches it (an empty group too) and
    // copies it to `out`.
    void LoadGroup(std::uint32_t groupId, AnimationGroup& out);
    // A weighted random row of the type; a row named `avoidName` is not
    // picked while the type has another one. The default row when the group
    // has no row of the type.
    AnimationsRow GetRandomAnimation(std::uint32_t groupId, const std::u16string& type,
                                     const std::u16string& avoidName);
    // The first pick of the groups, in order, whose length is not 0.0.
    AnimationsRow GetRandomAnimationFromGroups(const std::vector<std::uint32_t>& groupIds,
                                               const std::u16string& type, const std::u16string& avoidName);
    // The priority of the type over the groups (the largest when they
    // disagree, logged); -1.0 when no row has one; kNoPriority without rows.
    float GetAnimationPriority(const std::vector<std::uint32_t>& groupIds, const std::u16string& type);
    // The rows of the type in the first listed group that has the type.
    std::uint32_t CountAnimations(const std::vector<std::uint32_t>& groupIds, const std::u16string& type);
    // Appends the types of the listed groups that are already cached.
    void ListAnimationTypes(const std::vector<std::uint32_t>& groupIds,
                            std::vector<std::u16string>& out) const;

    // The row a draw in [0, 1) picks: walking the rows in order, the draw
    // loses each row's chance; an allowed row becomes the candidate and is
    // taken once the draw is at or below 0. After the last row the last
    // candidate; null when no row is allowed.
    static const AnimationsRow* PickRow(const std::vector<AnimationsRow>& rows,
                                        const std::u16string& avoidName, double draw);

    // Empties the cache; later queries read the groups again.
    void Reset() { m_groups.clear(); }
    void Notify() override { Reset(); }

    bool IsCached(std::uint32_t groupId) const { return m_groups.count(groupId) != 0; }

    // A cache of its own (tests); the process uses Get().
    AnimationCache() = default;

private:
    const AnimationGroup& CachedGroup(std::uint32_t groupId);

    std::unordered_map<std::uint32_t, AnimationGroup> m_groups;
};
