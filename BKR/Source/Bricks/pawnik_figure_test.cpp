#include "BKR/Source/Bricks/pawnik_figure.h"

#include <gtest/gtest.h>

#include <vector>

#include "BKR/Source/Scene/scene.h"
#include "BKR/Source/Scene/scene_testutil.h"

namespace Orvo {
namespace {

enum FigureDesign : std::uint32_t {
    kHead = 11,
    kTorso = 12,
    kArmA = 13,
    kArmB = 14,
    kHand = 15,
    kHip = 16,
    kLegA = 17,
    kLegB = 18,
    kCap = 90,
};

const PawnikFigureDesigns kFigureDesigns{kHead, kTorso, kArmA, kArmB, kHand, kHip, kLegA, kLegB};

Matrix3D FigurePlace(float x, float y, float z, float turn = 0.0f) {
    Matrix3D m;
    m.SetRotationY(turn);
    m.SetTranslation(Vector3(x, y, z));
    return m;
}

Vector3 OriginOf(const PrimitiveElement* element) { return element->transformation.GetTranslation(); }

// One figure of single-element bricks in a scene: the nine roles connected
// as a figure stands, with a cap on its head.
class FigureBuilder {
public:
    FigureBuilder(Scene& scene, const Matrix3D& torsoPlace) : scene_(scene) {
        torso = Add(kTorso, torsoPlace);
        head = Add(kHead, ThenApply(FigurePlace(0.4f, 1.43f, 0, 0.5f), torsoPlace));
        armA = Add(kArmA, ThenApply(FigurePlace(1, 1, 0), torsoPlace));
        armB = Add(kArmB, ThenApply(FigurePlace(-1, 1, 0), torsoPlace));
        handA = Add(kHand, ThenApply(FigurePlace(1.5f, 0.5f, 0), torsoPlace));
        handB = Add(kHand, ThenApply(FigurePlace(-1.5f, 0.5f, 0), torsoPlace));
        hip = Add(kHip, ThenApply(FigurePlace(0, -0.5f, 0), torsoPlace));
        legA = Add(kLegA, ThenApply(FigurePlace(0.5f, -1.5f, 0), torsoPlace));
        legB = Add(kLegB, ThenApply(FigurePlace(-0.5f, -1.5f, 0), torsoPlace));
        cap = Add(kCap, ThenApply(FigurePlace(0, 0.5f, 0), head->transformation));
        Connect(head, torso);
        Connect(torso, armA);
        Connect(torso, armB);
        Connect(torso, hip);
        Connect(hip, legA);
        Connect(hip, legB);
        Connect(armA, handA);
        Connect(armB, handB);
        Connect(cap, head);
    }
    PrimitiveElement* Add(std::uint32_t design, const Matrix3D& place) {
        primitives_.push_back(test::MakePrimitive(design));
        RefPointer<Brick> brick = test::MakeBrick(primitives_.back(), place);
        BasicArray<RefPointer<Brick>> one, colliding;
        one.PushBack(brick);
        scene_.InsertBricks(one, colliding, nullptr, false, 0);
        list.PushBack(test::ElementOf(brick));
        return test::ElementOf(brick);
    }
    static void Connect(PrimitiveElement* a, PrimitiveElement* b) { a->AddConnection(b); }

    PrimitiveElement *head, *torso, *armA, *armB, *handA, *handB, *hip, *legA, *legB, *cap;
    BasicArray<RefPointer<PrimitiveElement>> list;

private:
    Scene& scene_;
    std::vector<RefPointer<Primitive>> primitives_;
};

class PawnikFigureTest : public ::testing::Test {
protected:
    void SetUp() override { scene_.SetCollisionTest(&collisions_); }
    PawnikFigure Recognise(const BasicArray<RefPointer<PrimitiveElement>>& list) {
        return PawnikFigure(list, kFigureDesigns);
    }

    test::RecordingCollisionTest collisions_;
    Scene scene_;
};

TEST_F(PawnikFigureTest, RecognisesRolesAndAccessories) {
    FigureBuilder a(scene_, Matrix3D());
    PawnikFigure figure = Recognise(a.list);
    ASSERT_TRUE(figure.IsValid());
    EXPECT_EQ(figure.head, a.head);
    EXPECT_EQ(figure.handA, a.handA);
    EXPECT_EQ(figure.handB, a.handB);
    ASSERT_EQ(figure.headAccessories.Size(), 1u);
    EXPECT_EQ(figure.headAccessories[0].first, a.cap);
    EXPECT_TRUE(figure.headAccessories[0].second.IsEqual(FigurePlace(0, 0.5f, 0)));
    EXPECT_TRUE(figure.torsoAccessories.IsEmpty());  // the walk does not pass the head
    EXPECT_EQ(&figure.Accessories(99), &figure.headAccessories);

    BasicArray<RefPointer<Brick>> bricks;
    bricks.PushBack(a.cap->GetBrick());
    figure.CollectAccessoryBricks(PawnikFigure::kHeadPlace, bricks);
    EXPECT_EQ(bricks.Size(), 1u);  // already listed: not added again
}

TEST_F(PawnikFigureTest, HandsInEitherOrderLandRight) {
    FigureBuilder a(scene_, Matrix3D());
    BasicArray<RefPointer<PrimitiveElement>> swapped;
    for (const RefPointer<PrimitiveElement>& e : a.list)
        if (e.Get() != a.handA) swapped.PushBack(e);
    swapped.PushBack(a.handA);  // hand A after hand B
    // The first hand found goes to handB: in the builder's order that is the
    // wrong one, and the pairing swaps them.
    for (const auto* list : {&a.list, &swapped}) {
        PawnikFigure figure = Recognise(*list);
        ASSERT_TRUE(figure.IsValid());
        EXPECT_EQ(figure.handA, a.handA);
        EXPECT_EQ(figure.handB, a.handB);
    }
}

TEST_F(PawnikFigureTest, InvalidFigures) {
    FigureBuilder a(scene_, Matrix3D());
    FigureBuilder b(scene_, FigurePlace(10, 0, 0));

    BasicArray<RefPointer<PrimitiveElement>> twoHeads = a.list;
    twoHeads.PushBack(b.head);
    EXPECT_FALSE(Recognise(twoHeads).IsValid());

    BasicArray<RefPointer<PrimitiveElement>> noHip;
    for (const RefPointer<PrimitiveElement>& e : a.list)
        if (e.Get() != a.hip) noHip.PushBack(e);
    EXPECT_FALSE(Recognise(noHip).IsValid());

    BasicArray<RefPointer<PrimitiveElement>> armLast;
    for (const RefPointer<PrimitiveElement>& e : a.list)
        if (e.Get() != a.armA) armLast.PushBack(e);
    armLast.PushBack(a.armA);
    EXPECT_FALSE(Recognise(armLast).IsValid());

    a.handA->RemoveConnection(a.armA);
    EXPECT_FALSE(Recognise(a.list).IsValid());

    BasicArray<RefPointer<PrimitiveElement>> junk;
    junk.PushBack(nullptr);
    junk.PushBack(b.cap);
    PawnikFigure none = Recognise(junk);
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.SeatHead(true));
    EXPECT_FALSE(none.AttachAccessories(PawnikFigure::kHeadPlace, {}));
    EXPECT_FALSE(none.CopyPose(Recognise(b.list), false));
}

TEST_F(PawnikFigureTest, SeatHeadKeepsTurnAndAccessories) {
    FigureBuilder a(scene_, Matrix3D());
    PawnikFigure figure = Recognise(a.list);
    ASSERT_TRUE(figure.IsValid());
    const Matrix3D before = a.head->transformation;
    ASSERT_TRUE(figure.SeatHead(false));
    EXPECT_TRUE(OriginOf(a.head).IsEqual(Vector3(0.4f, 1.28f, 0)));
    EXPECT_TRUE(a.head->transformation.IsEqualRotation(before));
    EXPECT_TRUE(a.cap->transformation.IsEqual(ThenApply(FigurePlace(0, 0.5f, 0), a.head->transformation)));
    EXPECT_EQ(scene_.updateCount, 10u + 1u);  // ten inserts, then one move

    collisions_.blockMoves = true;
    EXPECT_FALSE(figure.SeatHead(true));
    EXPECT_TRUE(OriginOf(a.head).IsEqual(Vector3(0.4f, 1.28f, 0)));
}

TEST_F(PawnikFigureTest, CopyPose) {
    FigureBuilder a(scene_, Matrix3D());
    FigureBuilder b(scene_, FigurePlace(10, 0, 5, 1.0f));
    b.armA->transformation = ThenApply(FigurePlace(1, 1.2f, 0.3f, 0.7f), b.torso->transformation);
    b.head->transformation = ThenApply(FigurePlace(0.4f, 1.28f, 0, -0.3f), b.torso->transformation);
    PawnikFigure figureA = Recognise(a.list);
    PawnikFigure figureB = Recognise(b.list);
    ASSERT_TRUE(figureA.IsValid() && figureB.IsValid());

    const auto relative = [](const PrimitiveElement* e, const PrimitiveElement* torso) {
        Matrix3D inverse;
        inverse.Invert(torso->transformation);
        return ThenApply(e->transformation, inverse);
    };
    ASSERT_TRUE(figureA.CopyPose(figureB, false));
    EXPECT_TRUE(a.torso->transformation.IsEqual(Matrix3D()));
    for (auto [mine, theirs] :
         {std::pair{a.armA, b.armA}, {a.handB, b.handB}, {a.legA, b.legA}, {a.hip, b.hip}})
        EXPECT_TRUE(relative(mine, a.torso).IsEqual(relative(theirs, b.torso), 1e-4f));
    // The head takes the other's turn and keeps its own offset.
    EXPECT_TRUE(relative(a.head, a.torso).IsEqualRotation(relative(b.head, b.torso), 1e-4f));
    EXPECT_TRUE(OriginOf(a.head).IsEqual(Vector3(0.4f, 1.43f, 0), 1e-4f));
    EXPECT_TRUE(
        a.cap->transformation.IsEqual(ThenApply(FigurePlace(0, 0.5f, 0), a.head->transformation), 1e-4f));

    ASSERT_TRUE(figureA.CopyPose(figureB, true));
    EXPECT_TRUE(a.torso->transformation.IsEqual(b.torso->transformation, 1e-4f));
    EXPECT_TRUE(a.legB->transformation.IsEqual(b.legB->transformation, 1e-4f));
}

TEST_F(PawnikFigureTest, AttachAccessories) {
    FigureBuilder a(scene_, Matrix3D());
    PawnikFigure figure = Recognise(a.list);
    ASSERT_TRUE(figure.IsValid());
    RefPointer<Primitive> capeDesign = test::MakePrimitive(kCap + 1);
    RefPointer<Brick> cape = test::MakeBrick(capeDesign, FigurePlace(0, 0.2f, -0.1f));
    BasicArray<RefPointer<Brick>> bricks;
    bricks.PushBack(cape);
    EXPECT_FALSE(figure.AttachAccessories(6, bricks));
    EXPECT_FALSE(figure.AttachAccessories(PawnikFigure::kHeadPlace, bricks));  // the head has its cap

    a.head->transformation = FigurePlace(0.4f, 1.28f, 0, 0.5f);
    ASSERT_TRUE(figure.AttachAccessories(PawnikFigure::kTorsoPlace, bricks));
    EXPECT_TRUE(scene_.Contains(cape));
    EXPECT_TRUE(OriginOf(test::ElementOf(cape)).IsEqual(Vector3(0, 0.2f, -0.1f)));
    EXPECT_TRUE(OriginOf(a.head).IsEqual(Vector3(0.4f, 1.43f, 0)));  // seated raised
    ASSERT_EQ(figure.torsoAccessories.Size(), 1u);
    EXPECT_FALSE(figure.AttachAccessories(PawnikFigure::kTorsoPlace, bricks));  // twice
    BasicArray<RefPointer<Brick>> carried;
    figure.CollectAccessoryBricks(PawnikFigure::kTorsoPlace, carried);
    ASSERT_EQ(carried.Size(), 1u);
    EXPECT_EQ(carried[0].Get(), cape.Get());
}

TEST_F(PawnikFigureTest, CollidingBricksLeaveNothingBehind) {
    FigureBuilder a(scene_, FigurePlace(3, 0, 0));
    PawnikFigure figure = Recognise(a.list);
    ASSERT_TRUE(figure.IsValid());
    RefPointer<Primitive> design = test::MakePrimitive(kCap + 2);
    RefPointer<Brick> sword = test::MakeBrick(design, FigurePlace(0, 1, 0));
    RefPointer<Brick> shield = test::MakeBrick(design, FigurePlace(0, 2, 0));
    collisions_.rejected.PushBack(shield);
    BasicArray<RefPointer<Brick>> bricks;
    bricks.PushBack(sword);
    bricks.PushBack(shield);
    const std::size_t before = scene_.bricks.Size();
    EXPECT_FALSE(figure.AttachAccessories(PawnikFigure::kHandAPlace, bricks));
    EXPECT_EQ(scene_.bricks.Size(), before);
    EXPECT_FALSE(scene_.Contains(sword));
    EXPECT_TRUE(figure.handAAccessories.IsEmpty());
    EXPECT_TRUE(test::ElementOf(sword)->transformation.IsEqual(FigurePlace(0, 1, 0)));
    EXPECT_TRUE(test::ElementOf(shield)->transformation.IsEqual(FigurePlace(0, 2, 0)));

    // A failed head seat on the torso place also puts the bricks back.
    collisions_.rejected = BasicArray<RefPointer<Brick>>();
    collisions_.blockMoves = true;
    EXPECT_FALSE(figure.AttachAccessories(PawnikFigure::kTorsoPlace, bricks));
    EXPECT_TRUE(figure.torsoAccessories.IsEmpty());
    EXPECT_TRUE(test::ElementOf(sword)->transformation.IsEqual(FigurePlace(0, 1, 0)));
    EXPECT_FALSE(scene_.Contains(sword));
}

}  // namespace
}  // namespace Orvo
