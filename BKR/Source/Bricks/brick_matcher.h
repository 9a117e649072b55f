#pragma once
// Finds, for a brick of a model, whether a set of reference bricks holds the
// same brick, and which reference bricks of its design could stand in for it,
// nearest first (decorations, then transparency, then colour distance).
#include <cstdint>

#include "BKR/Source/Bricks/material_manual.h"
#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Scene/abstract_brick.h"

namespace Orvo {

class BrickDatabase;

class BrickMatcher : public virtual Object {
public:
    using BrickArray = BasicArray<RefPointer<const AbstractBrick>>;

    // The difference between two bricks of one design; all zero means equal.
    struct BrickDistance {
        std::uint32_t decorationMismatches = 0;
        std::uint32_t transparencyMismatches = 0;
        float colourDistance = 0.0f;

        // Adds one material slot's difference; only the colours count.
        void Accumulate(MaterialRecord reference, MaterialRecord matched);
        bool IsZero() const {
            return decorationMismatches == 0 && transparencyMismatches == 0 && colourDistance == 0.0f;
        }
    };

    // The answer for one brick without an exact match.
    struct Substitutions {
        const AbstractBrick* brick = nullptr;  // not counted
        BrickArray candidates;
    };

    // The database gives the colours and may be null (every material is then
    // opaque white); it is not owned.
    explicit BrickMatcher(const BrickDatabase* database);
    BrickMatcher(const BrickArray& references, const BrickDatabase* database);

    // Appends a reference brick; null is ignored.
    void AddBrick(const AbstractBrick* brick);
    // True when a reference brick equals `brick`; appends every reference
    // brick of its design that differs, nearest first (ties in set order).
    bool MatchBrick(const AbstractBrick* brick, BrickArray& candidates) const;
    // Matches every brick of the list in order; a brick without an exact match
    // gets a Substitutions record, one with a match goes to `matched` when
    // given. True when every brick matched (an empty list gives true).
    bool MatchBricks(const BrickArray& list, BasicArray<Substitutions>& substitutions,
                     BrickArray* matched = nullptr) const;
    // 0 equal, 1 same design but different, 2 different designs (`distance`
    // untouched).
    std::uint32_t Compare(const AbstractBrick& reference, const AbstractBrick& brick,
                          BrickDistance& distance) const;

    BrickArray bricks;
    const BrickDatabase* database;

private:
    MaterialRecord LookUpMaterial(std::uint32_t id) const;
};

template <>
struct Less<BrickMatcher::BrickDistance> {
    bool operator()(const BrickMatcher::BrickDistance& a, const BrickMatcher::BrickDistance& b) const {
        if (a.decorationMismatches != b.decorationMismatches)
            return a.decorationMismatches < b.decorationMismatches;
        if (a.transparencyMismatches != b.transparencyMismatches)
            return a.transparencyMismatches < b.transparencyMismatches;
        return a.colourDistance < b.colourDistance;
    }
};

}  // namespace Orvo
