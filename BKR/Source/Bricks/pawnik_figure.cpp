#include "BKR/Source/Bricks/pawnik_figure.h"

#include <algorithm>

#include "BKR/Source/Bricks/primitive.h"
#include "BKR/Source/Scene/brick.h"
#include "BKR/Source/Scene/primitive_element.h"
#include "BKR/Source/Scene/scene.h"

namespace Orvo {
namespace {

// The two heights at which the head sits on the torso.
const Vector3 kRaisedHeadOffset(0.4f, 1.43f, 0.0f);
const Vector3 kSeatedHeadOffset(0.4f, 1.28f, 0.0f);

// Fills an empty role field; false when it is taken already.
bool FillRole(PrimitiveElement*& field, PrimitiveElement* element) {
    if (field != nullptr) return false;
    field = element;
    return true;
}

Matrix3D PlacementOf(const PrimitiveElement* element) {
    Matrix3D placement;
    element->GetTransformation(placement);
    return placement;
}

}  // namespace

PawnikFigure::PawnikFigure(const BasicArray<RefPointer<PrimitiveElement>>& elements,
                           const PawnikFigureDesigns& designs) {
    if (!FindElements(elements, designs)) {
        valid = false;
        return;
    }
    if (!CheckConnections()) {
        valid = false;
        return;
    }
    PairHands();
    CollectAccessories(elements);
}

bool PawnikFigure::FindElements(const BasicArray<RefPointer<PrimitiveElement>>& elements,
                                const PawnikFigureDesigns& designs) {
    for (const RefPointer<PrimitiveElement>& element : elements) {
        if (element.IsNull() || element->primitive.IsNull()) continue;
        const std::uint32_t design = element->primitive->designId;
        if (design == 0) continue;
        bool filled = true;
        if (design == designs.head) {
            filled = FillRole(head, element);
        } else if (design == designs.torso) {
            filled = FillRole(torso, element);
        } else if (design == designs.armB) {
            filled = FillRole(armB, element);
        } else if (design == designs.hip) {
            filled = FillRole(hip, element);
        } else if (design == designs.legA) {
            filled = FillRole(legA, element);
        } else if (design == designs.legB) {
            filled = FillRole(legB, element);
        } else if (design == designs.armA) {
            filled = handA == nullptr && FillRole(armA, element);
        } else if (design == designs.hand) {
            filled = FillRole(handB, element) || FillRole(handA, element);
        }
        if (!filled) return false;
    }
    return head && torso && armA && handA && armB && handB && hip && legA && legB;
}

bool PawnikFigure::CheckConnections() {
    return head->IsConnectedTo(torso) && torso->IsConnectedTo(armA) && torso->IsConnectedTo(armB) &&
           torso->IsConnectedTo(hip) && hip->IsConnectedTo(legB) && hip->IsConnectedTo(legA);
}

void PawnikFigure::PairHands() {
    if (!handB->IsConnectedTo(armB)) {
        std::swap(handA, handB);
        if (!handB->IsConnectedTo(armB)) {
            valid = false;
            return;
        }
    }
    if (!handA->IsConnectedTo(armA)) valid = false;
}

void PawnikFigure::CollectAccessories(const BasicArray<RefPointer<PrimitiveElement>>& elements) {
    const BasicSet<PrimitiveElement*> figure{head, torso, armA, handA, armB, handB, hip, legA, legB};
    CollectHangingElements(torso, elements, figure, torsoAccessories, false);
    CollectHangingElements(head, elements, figure, headAccessories, false);
    CollectHangingElements(handB, elements, figure, handBAccessories, false);
    CollectHangingElements(handA, elements, figure, handAAccessories, false);
    CollectHangingElements(legB, elements, figure, legBAccessories, false);
    CollectHangingElements(legA, elements, figure, legAAccessories, false);
}

PlacedElementArray& PawnikFigure::Accessories(std::uint32_t place) {
    return const_cast<PlacedElementArray&>(static_cast<const PawnikFigure*>(this)->Accessories(place));
}

const PlacedElementArray& PawnikFigure::Accessories(std::uint32_t place) const {
    switch (place) {
        case kTorsoPlace:
            return torsoAccessories;
        case kHandAPlace:
            return handAAccessories;
        case kHandBPlace:
            return handBAccessories;
        case kLegAPlace:
            return legAAccessories;
        case kLegBPlace:
            return legBAccessories;
        default:
            return headAccessories;
    }
}

PrimitiveElement* PawnikFigure::PlaceElement(std::uint32_t place) const {
    switch (place) {
        case kHeadPlace:
            return head;
        case kTorsoPlace:
            return torso;
        case kHandAPlace:
            return handA;
        case kHandBPlace:
            return handB;
        case kLegAPlace:
            return legA;
        case kLegBPlace:
            return legB;
        default:
            return nullptr;
    }
}

void PawnikFigure::CollectAccessoryBricks(std::uint32_t place, BasicArray<RefPointer<Brick>>& bricks) const {
    for (const PlacedElement& accessory : Accessories(place)) {
        Brick* brick = accessory.first != nullptr ? accessory.first->GetBrick() : nullptr;
        if (brick != nullptr && std::find(bricks.begin(), bricks.end(), brick) == bricks.end())
            bricks.PushBack(brick);
    }
}

bool PawnikFigure::MoveInScene(const PlacedElementArray& moves) const {
    Scene* scene = torso != nullptr ? torso->GetScene() : nullptr;
    return scene != nullptr && scene->MoveElements(moves, true);
}

bool PawnikFigure::SeatHead(bool raised) {
    if (head == nullptr || torso == nullptr) return false;
    Matrix3D torsoInverse;
    if (!torsoInverse.Invert(PlacementOf(torso))) return false;
    Matrix3D relative = ThenApply(PlacementOf(head), torsoInverse);
    relative.SetTranslation(raised ? kRaisedHeadOffset : kSeatedHeadOffset);
    const Matrix3D newHead = ThenApply(relative, PlacementOf(torso));

    PlacedElementArray moves;
    moves.PushBack({head, newHead});
    AppendPlacedPairs(headAccessories, newHead, moves);
    return MoveInScene(moves);
}

bool PawnikFigure::CopyPose(const PawnikFigure& other, bool moveTorso) {
    if (!valid || !other.valid) return false;
    Matrix3D otherTorsoInverse;
    if (!otherTorsoInverse.Invert(PlacementOf(other.torso))) return false;
    Matrix3D ownTorsoInverse;
    if (!ownTorsoInverse.Invert(PlacementOf(torso))) return false;

    Matrix3D headRelative = ThenApply(PlacementOf(other.head), otherTorsoInverse);
    headRelative.SetTranslation(ThenApply(PlacementOf(head), ownTorsoInverse).GetTranslation());
    const Matrix3D newTorso = moveTorso ? PlacementOf(other.torso) : PlacementOf(torso);
    const Matrix3D newHead = ThenApply(headRelative, newTorso);
    // Carries the other figure's torso frame onto this one's.
    const Matrix3D carry = ThenApply(otherTorsoInverse, newTorso);
    const auto limb = [&carry](const PrimitiveElement* source) {
        return ThenApply(PlacementOf(source), carry);
    };
    const Matrix3D newArmA = limb(other.armA);
    const Matrix3D newHandA = limb(other.handA);
    const Matrix3D newArmB = limb(other.armB);
    const Matrix3D newHandB = limb(other.handB);
    const Matrix3D newHip = limb(other.hip);
    const Matrix3D newLegA = limb(other.legA);
    const Matrix3D newLegB = limb(other.legB);

    PlacedElementArray moves;
    if (moveTorso) moves.PushBack({torso, newTorso});
    moves.PushBack({head, newHead});
    moves.PushBack({armA, newArmA});
    moves.PushBack({handA, newHandA});
    moves.PushBack({armB, newArmB});
    moves.PushBack({handB, newHandB});
    moves.PushBack({hip, newHip});
    moves.PushBack({legA, newLegA});
    moves.PushBack({legB, newLegB});
    if (moveTorso) AppendPlacedPairs(torsoAccessories, newTorso, moves);
    AppendPlacedPairs(headAccessories, newHead, moves);
    AppendPlacedPairs(handAAccessories, newHandA, moves);
    AppendPlacedPairs(handBAccessories, newHandB, moves);
    AppendPlacedPairs(legAAccessories, newLegA, moves);
    AppendPlacedPairs(legBAccessories, newLegB, moves);
    return MoveInScene(moves);
}

bool PawnikFigure::AttachAccessories(std::uint32_t place, const BasicArray<RefPointer<Brick>>& bricks) {
    PrimitiveElement* anchor = PlaceElement(place);
    if (anchor == nullptr) return false;
    PlacedElementArray& list = Accessories(place);
    if (!list.IsEmpty()) return false;
    const Matrix3D anchorPlacement = PlacementOf(anchor);

    // The placements the bricks had, to put back on any failure.
    PlacedElementArray previous;
    for (const RefPointer<Brick>& brick : bricks) {
        if (brick.IsNull()) continue;
        for (const RefPointer<Part>& part : brick->parts) {
            for (const RefPointer<PrimitiveElement>& element : part->primitiveElements) {
                if (element.IsNull()) continue;
                const Matrix3D relative = PlacementOf(element);
                previous.PushBack({element.Get(), relative});
                list.PushBack({element.Get(), relative});
                element->SetTransformation(ThenApply(relative, anchorPlacement));
            }
        }
    }
    const auto fail = [&list, &previous]() {
        for (std::size_t i = previous.Size(); i-- > 0;)
            previous[i].first->SetTransformation(previous[i].second);
        list = PlacedElementArray();
        return false;
    };

    if (place == kTorsoPlace && !SeatHead(true)) return fail();
    Scene* scene = torso != nullptr ? torso->GetScene() : nullptr;
    if (scene == nullptr) return fail();
    BasicArray<RefPointer<Brick>> alreadyPlaced;
    for (const RefPointer<Brick>& brick : bricks)
        if (brick && brick->GetScene() != nullptr) alreadyPlaced.PushBack(brick);
    BasicArray<RefPointer<Brick>> colliding;
    scene->InsertBricks(bricks, colliding, nullptr, true, 0);
    if (colliding.IsEmpty()) return true;

    // Only the bricks this call put into the scene come out again.
    BasicArray<RefPointer<Brick>> inserted;
    for (const RefPointer<Brick>& brick : bricks)
        if (brick && scene->Contains(brick) &&
            std::find(alreadyPlaced.begin(), alreadyPlaced.end(), brick) == alreadyPlaced.end())
            inserted.PushBack(brick);
    scene->RemoveBricks(inserted);
    return fail();
}

}  // namespace Orvo
