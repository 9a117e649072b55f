#include "BKR/Source/Bricks/brick_matcher.h"

#include "BKR/Source/Bricks/brick_database.h"

namespace Orvo {

void BrickMatcher::BrickDistance::Accumulate(MaterialRecord reference, MaterialRecord matched) {
    const Color& a = reference.color;
    const Color& b = matched.color;
    if ((a.a < 1.0f) != (b.a < 1.0f)) ++transparencyMismatches;
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    colourDistance += dr * dr + dg * dg + db * db;
}

BrickMatcher::BrickMatcher(const BrickDatabase* owner) : database(owner) {}

BrickMatcher::BrickMatcher(const BrickArray& references, const BrickDatabase* owner) : database(owner) {
    for (const RefPointer<const AbstractBrick>& brick : references) AddBrick(brick.Get());
}

void BrickMatcher::AddBrick(const AbstractBrick* brick) {
    if (brick != nullptr) bricks.PushBack(brick);
}

MaterialRecord BrickMatcher::LookUpMaterial(std::uint32_t id) const {
    // Defaults first, so an unknown id or a missing table leaves opaque white.
    MaterialRecord record;
    record.color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    record.shininess = 0.0f;
    if (database != nullptr) static_cast<void>(database->GetMaterial(id, record));
    return record;
}

std::uint32_t BrickMatcher::Compare(const AbstractBrick& reference, const AbstractBrick& brick,
                                    BrickDistance& distance) const {
    if (reference.GetDesignID() != brick.GetDesignID()) return 2;

    BasicArray<const AbstractPart*> unused;
    for (std::uint32_t i = 0; i < reference.GetPartCount(); ++i)
        if (const AbstractPart* part = reference.GetPart(i)) unused.PushBack(part);

    for (std::uint32_t p = 0; p < brick.GetPartCount(); ++p) {
        const AbstractPart* pb = brick.GetPart(p);
        if (pb == nullptr) continue;
        const AbstractPart** found = unused.begin();
        while (found != unused.end() && (*found)->GetDesignID() != pb->GetDesignID()) ++found;
        if (found == unused.end()) continue;
        const AbstractPart* pa = *found;

        // A reference part with fewer slots: a missing slot counts as slot
        // 0's material and decoration 0.
        const std::uint32_t referenceSlots = pa->GetMaterialCount();
        const std::uint32_t slots = pb->GetMaterialCount();
        for (std::uint32_t k = 0; k < slots; ++k) {
            const std::uint32_t ma = referenceSlots == 0 ? 0 : pa->GetMaterial(k < referenceSlots ? k : 0);
            distance.Accumulate(LookUpMaterial(ma), LookUpMaterial(pb->GetMaterial(k)));
        }
        for (std::uint32_t m = 1; m < slots; ++m) {
            const std::uint32_t da = m < referenceSlots ? pa->GetDecoration(m) : 0;
            if (da != pb->GetDecoration(m)) ++distance.decorationMismatches;
        }
        unused.Erase(found, found + 1);
    }
    return distance.IsZero() ? 0 : 1;
}

bool BrickMatcher::MatchBrick(const AbstractBrick* brick, BrickArray& candidates) const {
    if (brick == nullptr) return false;
    bool exact = false;
    BasicMultimap<BrickDistance, RefPointer<const AbstractBrick>, Less<BrickDistance>> ranked;
    for (const RefPointer<const AbstractBrick>& reference : bricks) {
        BrickDistance distance;
        switch (Compare(*reference, *brick, distance)) {
            case 0:
                exact = true;
                break;
            case 1:
                ranked.insert({distance, reference});
                break;
            default:
                break;
        }
    }
    for (const auto& entry : ranked) candidates.PushBack(entry.second);
    return exact;
}

bool BrickMatcher::MatchBricks(const BrickArray& list, BasicArray<Substitutions>& substitutions,
                               BrickArray* matched) const {
    bool all = true;
    for (const RefPointer<const AbstractBrick>& brick : list) {
        BrickArray candidates;
        if (!MatchBrick(brick.Get(), candidates)) {
            all = false;
            Substitutions record;
            record.brick = brick.Get();
            record.candidates = candidates;
            substitutions.PushBack(record);
        } else if (matched != nullptr) {
            matched->PushBack(brick);
        }
    }
    return all;
}

}  // namespace Orvo
