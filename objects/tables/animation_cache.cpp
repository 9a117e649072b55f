#include "objects/tables/animation_cache.h"

#include <cmath>
#include <cstdlib>
#include <list>

#include "client/core/log/logger.h"
#include "client/core/util/random_generator.h"
#include "client/core/util/string_split.h"
#include "client/core/util/text_convert.h"
#include "objects/tables/table_rows.h"

namespace animation_cache_detail {

// Two priorities this close are the same.
constexpr float kPriorityTolerance = 0.00001f;

std::uint16_t LoopCount(std::int32_t value) { return static_cast<std::uint16_t>(value); }

// "name[,length[,...]]" with empty parts dropped.
void ReadFaceAnimation(const std::u16string& text, AnimationsRow& row) {
    if (text.empty()) return;
    std::list<std::u16string> parts;
    SplitWString(parts, text, u",", false);
    auto part = parts.begin();
    if (part == parts.end()) return;
    row.faceAnimationName = *part;
    if (++part == parts.end()) return;
    const std::string number = NarrowWideString(*part);
    row.faceAnimationLength = static_cast<float>(std::strtod(number.c_str(), nullptr));
}

AnimationsRow ReadAnimationsRow(const FdbRowView& view) {
    AnimationsRow row;
    view.Read("animation_name", row.animationName);
    view.Read("chance_to_play", row.chance);
    std::int32_t loops = 0;
    view.Read("min_loops", loops);
    row.minLoops = LoopCount(loops);
    loops = 0;
    view.Read("max_loops", loops);
    row.maxLoops = LoopCount(loops);
    view.Read("animation_length", row.length);
    view.Read("hideEquip", row.hideEquip);
    view.Read("ignoreUpperBody", row.ignoreUpperBody);
    view.Read("restartable", row.restartable);
    std::u16string face;
    view.Read("face_animation_name", face);
    ReadFaceAnimation(face, row);
    view.Read("priority", row.priority);
    view.Read("blendTime", row.blendTime);
    return row;
}

// A draw in [0, 1) from the shared generator.
double DrawUnit() { return RandomGenerator::Get().NextInt() / 4294967296.0; }

}  // namespace animation_cache_detail

AnimationCache& AnimationCache::Get() {
    static AnimationCache cache;
    return cache;
}

const AnimationsRow& AnimationCache::DefaultRow() {
    static const AnimationsRow row;
    return row;
}

void AnimationCache::LoadGroup(std::uint32_t groupId, AnimationGroup& out) {
    AnimationGroup group;
    std::map<std::u16string, float> sums;
    for (const FdbRowView view : QueryTableRows("Animations", static_cast<std::int32_t>(groupId))) {
        std::u16string type;
        view.Read("animation_type", type);
        AnimationsRow row = animation_cache_detail::ReadAnimationsRow(view);
        sums[type] += row.chance;
        group[type].push_back(std::move(row));
    }
    for (auto& [type, rows] : group) {
        const float sum = sums[type];
        const float scale = sum == 0.0f ? 1.0f : 1.0f / sum;
        for (AnimationsRow& row : rows) row.chance *= scale;
    }
    m_groups[groupId] = group;
    out = std::move(group);
}

const AnimationGroup& AnimationCache::CachedGroup(std::uint32_t groupId) {
    auto found = m_groups.find(groupId);
    if (found == m_groups.end()) {
        AnimationGroup loaded;
        LoadGroup(groupId, loaded);
        found = m_groups.find(groupId);
    }
    return found->second;
}

const AnimationsRow* AnimationCache::PickRow(const std::vector<AnimationsRow>& rows,
                                             const std::u16string& avoidName, double draw) {
    const AnimationsRow* candidate = nullptr;
    for (const AnimationsRow& row : rows) {
        draw -= row.chance;
        const bool allowed = rows.size() == 1 || row.animationName != avoidName;
        if (!allowed) continue;
        candidate = &row;
        if (draw <= 0.0) return candidate;
    }
    return candidate;
}

AnimationsRow AnimationCache::GetRandomAnimation(std::uint32_t groupId, const std::u16string& type,
                                                 const std::u16string& avoidName) {
    // The pick that loads a group honours avoidName like every later one.
    const AnimationGroup& group = CachedGroup(groupId);
    const auto rows = group.find(type);
    if (rows == group.end() || rows->second.empty()) return DefaultRow();
    const AnimationsRow* picked = PickRow(rows->second, avoidName, animation_cache_detail::DrawUnit());
    return picked != nullptr ? *picked : DefaultRow();
}

AnimationsRow AnimationCache::GetRandomAnimationFromGroups(const std::vector<std::uint32_t>& groupIds,
                                                           const std::u16string& type,
                                                           const std::u16string& avoidName) {
    for (const std::uint32_t groupId : groupIds) {
        AnimationsRow row = GetRandomAnimation(groupId, type, avoidName);
        if (row.length != DefaultRow().length) return row;
    }
    return DefaultRow();
}

float AnimationCache::GetAnimationPriority(const std::vector<std::uint32_t>& groupIds,
                                           const std::u16string& type) {
    bool anyRow = false;
    float priority = -1.0f;
    for (const std::uint32_t groupId : groupIds) {
        const AnimationGroup& group = CachedGroup(groupId);
        const auto rows = group.find(type);
        if (rows == group.end()) continue;
        for (const AnimationsRow& row : rows->second) {
            anyRow = true;
            if (row.priority < 0.0f) continue;
            if (priority < 0.0f) {
                priority = row.priority;
            } else if (std::fabs(row.priority - priority) > animation_cache_detail::kPriorityTolerance) {
                Logger::Get()->Log(
                    3, u"Error retrieving animation priority from database: conflicting values for %s",
                    type.c_str());
                if (row.priority > priority) priority = row.priority;
            }
        }
    }
    return anyRow ? priority : kNoPriority;
}

std::uint32_t AnimationCache::CountAnimations(const std::vector<std::uint32_t>& groupIds,
                                              const std::u16string& type) {
    for (const std::uint32_t groupId : groupIds) {
        const AnimationGroup& group = CachedGroup(groupId);
        const auto rows = group.find(type);
        if (rows != group.end()) return static_cast<std::uint32_t>(rows->second.size());
    }
    return 0;
}

void AnimationCache::ListAnimationTypes(const std::vector<std::uint32_t>& groupIds,
                                        std::vector<std::u16string>& out) const {
    for (const std::uint32_t groupId : groupIds) {
        const auto group = m_groups.find(groupId);
        if (group == m_groups.end()) continue;
        for (const auto& [type, rows] : group->second) out.push_back(type);
    }
}
