#pragma once
// A toy figure recognised among a scene's primitive elements: its nine
// elements by role, the accessories hanging on its head, torso, hands and
// legs, and the operations that pose it, seat its head and attach bricks.
// Built for one request; it holds plain pointers into the scene.
#include <cstdint>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Scene/placed_elements.h"

namespace Orvo {

class Brick;
class PrimitiveElement;

// The design numbers of the eight element designs of a figure; 0 names no
// design. The brick data's numbers are in `Standard`.
struct PawnikFigureDesigns {
    std::uint32_t head = 0;
    std::uint32_t torso = 0;
    std::uint32_t armA = 0;
    std::uint32_t armB = 0;
    std::uint32_t hand = 0;
    std::uint32_t hip = 0;
    std::uint32_t legA = 0;
    std::uint32_t legB = 0;

    static const PawnikFigureDesigns& Standard();
};

class PawnikFigure {
public:
    enum Place : std::uint32_t {
        kHeadPlace = 0,
        kTorsoPlace = 1,
        kHandAPlace = 2,
        kHandBPlace = 3,
        kLegAPlace = 4,
        kLegBPlace = 5,
    };

    // Recognises a figure among the elements of one scene.
    explicit PawnikFigure(const BasicArray<RefPointer<PrimitiveElement>>& elements,
                          const PawnikFigureDesigns& designs = PawnikFigureDesigns::Standard());

    bool IsValid() const { return valid; }
    // The accessory list of a place; other numbers give the head's.
    PlacedElementArray& Accessories(std::uint32_t place);
    const PlacedElementArray& Accessories(std::uint32_t place) const;
    // Appends the bricks owning the place's accessories, each brick once.
    void CollectAccessoryBricks(std::uint32_t place, BasicArray<RefPointer<Brick>>& bricks) const;
    // Puts the bricks onto the figure at a place and inserts them into the
    // torso's scene. On failure the bricks are back where they were, out of
    // the scene, and the place has no accessories.
    bool AttachAccessories(std::uint32_t place, const BasicArray<RefPointer<Brick>>& bricks);
    // Puts the head back onto the torso, raised or not, keeping its turn.
    bool SeatHead(bool raised);
    // Gives this figure the pose of `other`; with `moveTorso` also its place.
    bool CopyPose(const PawnikFigure& other, bool moveTorso);

    PrimitiveElement* head = nullptr;
    PrimitiveElement* torso = nullptr;
    PrimitiveElement* armA = nullptr;
    PrimitiveElement* handA = nullptr;
    PrimitiveElement* armB = nullptr;
    PrimitiveElement* handB = nullptr;
    PrimitiveElement* hip = nullptr;
    PrimitiveElement* legA = nullptr;
    PrimitiveElement* legB = nullptr;
    bool valid = true;
    PlacedElementArray headAccessories;
    PlacedElementArray torsoAccessories;
    PlacedElementArray handBAccessories;
    PlacedElementArray handAAccessories;
    PlacedElementArray legBAccessories;
    PlacedElementArray legAAccessories;

private:
    bool FindElements(const BasicArray<RefPointer<PrimitiveElement>>& elements,
                      const PawnikFigureDesigns& designs);
    bool CheckConnections();
    void PairHands();
    void CollectAccessories(const BasicArray<RefPointer<PrimitiveElement>>& elements);
    PrimitiveElement* PlaceElement(std::uint32_t place) const;
    // Moves the listed elements in one change of the torso's scene.
    bool MoveInScene(const PlacedElementArray& moves) const;
};

}  // namespace Orvo
