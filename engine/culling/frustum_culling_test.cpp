#include "engine/culling/frustum_culling_process.h"
#include "engine/culling/object_list_culling_process.h"
#include "engine/engine_testutil.h"
#include "engine/main/camera.h"
#include "engine/main/extra_data_values.h"
#include "engine/main/node.h"

#include <gtest/gtest.h>

namespace frustum_culling_test {

// A drawable stand-in: appends itself and remembers the planes in force.
class NiVisibleProbe : public NiAVObject {
public:
    NiVisibleProbe(const NiPoint3& kCenter, float fRadius) { SetWorldBound(NiBound(kCenter, fRadius)); }
    void OnVisible(NiCullingProcess& kCuller) override {
        auto* pkFrustum = static_cast<NiFrustumCullingProcess*>(&kCuller);
        m_uiMaskSeen = pkFrustum->GetPlanes().GetActivePlanes();
        if (kCuller.GetVisibleSet()) {
            kCuller.GetVisibleSet()->Add(*this);
        }
    }
    std::uint32_t m_uiMaskSeen = 0xFFFFFFFFu;
};

class FrustumCullingTest : public NiEngineTest {
protected:
    static NiCameraPtr MakeCamera() {
        NiCameraPtr spCamera = new NiCamera;
        spCamera->SetViewFrustum(NiFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100.0f));
        spCamera->Update(0.0f, true);
        return spCamera;
    }
};

TEST_F(FrustumCullingTest, PlaneSideOfASphere) {
    const NiPlane kPlane(NiPoint3(1.0f, 0.0f, 0.0f), 1.0f);
    struct Case {
        float fCenterX;
        int iSide;
    };
    const Case akCases[] = {{-1.0f, NiPlane::NEGATIVE_SIDE}, {-3.0f, NiPlane::NEGATIVE_SIDE},
                            {3.0f, NiPlane::POSITIVE_SIDE},  {5.0f, NiPlane::POSITIVE_SIDE},
                            {1.0f, NiPlane::NO_SIDE},        {2.5f, NiPlane::NO_SIDE}};
    for (const Case& k : akCases) {
        EXPECT_EQ(NiPlaneSideOfSphere(kPlane, NiBound(NiPoint3(k.fCenterX, 0.0f, 0.0f), 2.0f)), k.iSide)
            << k.fCenterX;
    }
}

TEST_F(FrustumCullingTest, BoundsAtTheRadiusAreCulledOrClearTheirPlane) {
    NiVisibleArray kVisible;
    NiFrustumCullingProcessPtr spCuller = new NiFrustumCullingProcess(&kVisible);
    EXPECT_EQ(spCuller->GetPlanes().GetActivePlanes(), 63u);
    spCuller->GetPlanes().SetPlane(0, NiPlane(NiPoint3(0.0f, 0.0f, 1.0f), 0.0f));
    spCuller->GetPlanes().SetActivePlanes(1);
    NiVisibleProbe kBehind(NiPoint3(0.0f, 0.0f, -2.0f), 2.0f);
    NiVisibleProbe kFront(NiPoint3(0.0f, 0.0f, 2.0f), 2.0f);
    NiVisibleProbe kOn(NiPoint3(0.0f, 0.0f, 0.0f), 2.0f);
    spCuller->Process(&kBehind);
    EXPECT_EQ(kVisible.GetCount(), 0u);
    spCuller->Process(&kFront);
    ASSERT_EQ(kVisible.GetCount(), 1u);
    EXPECT_EQ(kFront.m_uiMaskSeen, 0u);
    spCuller->Process(&kOn);
    ASSERT_EQ(kVisible.GetCount(), 2u);
    EXPECT_EQ(kOn.m_uiMaskSeen, 1u);
    EXPECT_EQ(spCuller->GetPlanes().GetActivePlanes(), 1u);  // restored after each object
    // With no plane left, nothing is tested.
    spCuller->GetPlanes().SetActivePlanes(0);
    spCuller->Process(&kBehind);
    EXPECT_EQ(kVisible.GetCount(), 3u);
}

TEST_F(FrustumCullingTest, CullKeepsWhatTheCameraSees) {
    NiVisibleArray kOwn;
    NiFrustumCullingProcessPtr spCuller = new NiFrustumCullingProcess(&kOwn);
    NiCameraPtr spCamera = MakeCamera();
    NiNodePtr spRoot = new NiNode;
    spRoot->SetWorldBound(NiBound(NiPoint3(0.0f, 0.0f, 0.0f), 1000.0f));
    auto* pkAhead = new NiVisibleProbe(NiPoint3(10.0f, 0.0f, 0.0f), 1.0f);
    auto* pkBehind = new NiVisibleProbe(NiPoint3(-10.0f, 0.0f, 0.0f), 1.0f);
    auto* pkAside = new NiVisibleProbe(NiPoint3(10.0f, 0.0f, 30.0f), 1.0f);
    auto* pkHidden = new NiVisibleProbe(NiPoint3(10.0f, 0.0f, 0.0f), 1.0f);
    pkHidden->SetAppCulled(true);
    for (NiAVObject* pk : {static_cast<NiAVObject*>(pkAhead), static_cast<NiAVObject*>(pkBehind),
                           static_cast<NiAVObject*>(pkAside), static_cast<NiAVObject*>(pkHidden)}) {
        spRoot->AttachChild(pk);
    }
    spCuller->Cull(spCamera, spRoot, nullptr);
    ASSERT_EQ(kOwn.GetCount(), 1u);
    EXPECT_EQ(&kOwn.GetAt(0), pkAhead);
    EXPECT_EQ(spCuller->GetCamera(), nullptr);
    EXPECT_EQ(spCuller->GetFrustum(), spCamera->GetViewFrustum());
    // A set passed to one call serves that call only.
    NiVisibleArray kPassed;
    spCuller->Cull(spCamera, spRoot, &kPassed);
    EXPECT_EQ(kPassed.GetCount(), 1u);
    EXPECT_EQ(kOwn.GetCount(), 1u);
    EXPECT_EQ(spCuller->GetVisibleSet(), &kOwn);
}

TEST_F(FrustumCullingTest, NullCameraOrCulledRootAppendsNothing) {
    NiVisibleArray kOwn;
    NiFrustumCullingProcessPtr spCuller = new NiFrustumCullingProcess(&kOwn);
    NiVisibleProbe* pkProbe = new NiVisibleProbe(NiPoint3(10.0f, 0.0f, 0.0f), 1.0f);
    NiAVObjectPtr spProbe = pkProbe;
    spCuller->Cull(nullptr, pkProbe, nullptr);
    EXPECT_EQ(kOwn.GetCount(), 0u);
    EXPECT_EQ(spCuller->GetCamera(), nullptr);
    NiCameraPtr spCamera = MakeCamera();
    pkProbe->SetAppCulled(true);
    spCuller->Cull(spCamera, pkProbe, nullptr);
    EXPECT_EQ(kOwn.GetCount(), 0u);
    EXPECT_EQ(spCuller->GetCamera(), nullptr);
    spCuller->Cull(spCamera, nullptr, nullptr);
    EXPECT_EQ(kOwn.GetCount(), 0u);
}

TEST_F(FrustumCullingTest, OrthographicPlanesBoundTheBox) {
    NiTransform kWorld;
    NiFrustumPlanes kPlanes(NiFrustum(-2.0f, 2.0f, 1.0f, -1.0f, 1.0f, 10.0f, true), kWorld);
    const NiBound kInside(NiPoint3(5.0f, 0.5f, 1.5f), 0.1f);
    const NiBound kRightOf(NiPoint3(5.0f, 0.0f, 2.5f), 0.1f);
    const NiBound kBeyond(NiPoint3(11.0f, 0.0f, 0.0f), 0.1f);
    for (std::uint32_t ui = 0; ui < NiFrustumPlanes::MAX_PLANES; ++ui) {
        EXPECT_EQ(NiPlaneSideOfSphere(kPlanes.GetPlane(ui), kInside), NiPlane::POSITIVE_SIDE) << ui;
    }
    EXPECT_EQ(NiPlaneSideOfSphere(kPlanes.GetPlane(NiFrustumPlanes::RIGHT_PLANE), kRightOf),
              NiPlane::NEGATIVE_SIDE);
    EXPECT_EQ(NiPlaneSideOfSphere(kPlanes.GetPlane(NiFrustumPlanes::FAR_PLANE), kBeyond),
              NiPlane::NEGATIVE_SIDE);
}

class NiOwnedProbe : public NiCullingOwnedObject {
public:
    explicit NiOwnedProbe(int* piDeleted) : m_piDeleted(piDeleted) {}
    ~NiOwnedProbe() override { ++*m_piDeleted; }
    int* m_piDeleted;
};

TEST_F(FrustumCullingTest, ObjectListProcessHoldsItsObjects) {
    int iDeleted = 0;
    NiRefPtr<NiFloatExtraData> spData = new NiFloatExtraData(1.0f);
    {
        NiRefPtr<ObjectListCullingProcess> sp = new ObjectListCullingProcess;
        sp->AddObject(spData);
        sp->AddObject(spData);
        sp->AddObject(nullptr);
        EXPECT_EQ(sp->GetObjects().size(), 2u);
        EXPECT_EQ(spData->GetRefCount(), 3u);
        sp->AdoptObject(new NiOwnedProbe(&iDeleted));
        sp->AdoptObject(new NiOwnedProbe(&iDeleted));
        int iTarget = 0;
        sp->SetTarget(&iTarget);
        EXPECT_EQ(sp->GetTarget(), &iTarget);
    }
    EXPECT_EQ(iDeleted, 2);
    EXPECT_EQ(spData->GetRefCount(), 1u);
}

}  // namespace frustum_culling_test
