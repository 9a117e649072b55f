#include "engine/main/camera.h"

#include "engine/main/cloning_process.h"
#include "engine/main/node.h"
#include "engine/main/renderer_testutil.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/camera_records.h"
#include "tools/nif/scene_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace camera_test {

using CameraTest = NiStreamTest;

void ExpectPoint(const NiPoint3& kActual, const NiPoint3& kExpected, float fTolerance = 1e-5f) {
    EXPECT_NEAR(kActual.x, kExpected.x, fTolerance);
    EXPECT_NEAR(kActual.y, kExpected.y, fTolerance);
    EXPECT_NEAR(kActual.z, kExpected.z, fTolerance);
}

// A camera at the origin looking down +X with up +Y and right +Z (the
// identity rotation), updated.
NiCameraPtr MakeCamera(const NiFrustum& kFrustum = NiFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 2.0f)) {
    NiCameraPtr sp = new NiCamera;
    sp->GetViewFrustum() = kFrustum;
    sp->Update(0.0f);
    return sp;
}

TEST_F(CameraTest, NewCameraDefaults) {
    NiCameraPtr sp = new NiCamera;
    EXPECT_EQ(sp->GetViewFrustum(), NiFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 2.0f, false));
    EXPECT_EQ(sp->GetViewPort(), NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(sp->GetLODAdjust(), 1.0f);
    EXPECT_EQ(sp->GetMinNearPlaneDist(), 0.1f);
    EXPECT_EQ(sp->GetMaxFarNearRatio(), 10000.0f);
    ExpectPoint(sp->GetWorldDirection(), NiPoint3(1, 0, 0));
    ExpectPoint(sp->GetWorldUpVector(), NiPoint3(0, 1, 0));
    ExpectPoint(sp->GetWorldRightVector(), NiPoint3(0, 0, 1));
    // The world-to-clip matrix is ready without an update: row 3 is the depth.
    EXPECT_EQ(sp->GetWorldToCameraMatrix()[3][0], 1.0f);
}

TEST_F(CameraTest, SetViewFrustumRaisesTheNearPlane) {
    struct Case {
        float fNear, fFar, fMinNear, fRatio, fExpectedNear;
    };
    for (Case k : {Case{0.01f, 1000.0f, 0.1f, 10000.0f, 0.1f}, Case{0.05f, 5000.0f, 0.1f, 10000.0f, 0.5f},
                   Case{2.0f, 100.0f, 0.1f, 10000.0f, 2.0f}, Case{0.01f, 10.0f, 0.0f, 10000.0f, 0.01f},
                   Case{0.01f, 10.0f, 0.0f, 100.0f, 0.1f}, Case{0.01f, 10.0f, 0.5f, 100.0f, 0.5f}}) {
        NiCameraPtr sp = new NiCamera;
        sp->SetMinNearPlaneDist(k.fMinNear);
        sp->SetMaxFarNearRatio(k.fRatio);
        sp->SetViewFrustum(NiFrustum(-1, 1, 1, -1, k.fNear, k.fFar, true));
        EXPECT_FLOAT_EQ(sp->GetViewFrustum().m_fNear, k.fExpectedNear) << k.fNear << " " << k.fFar;
        EXPECT_EQ(sp->GetViewFrustum().m_fFar, k.fFar);
        EXPECT_TRUE(sp->GetViewFrustum().m_bOrtho);
    }
    // Changing a bound later leaves the stored frustum alone.
    NiCameraPtr sp = new NiCamera;
    sp->SetMinNearPlaneDist(5.0f);
    EXPECT_EQ(sp->GetViewFrustum().m_fNear, 1.0f);
}

TEST_F(CameraTest, ProjectWorldPointWorkedNumbers) {
    NiCameraPtr sp = MakeCamera();
    struct Case {
        NiPoint3 kPoint;
        float fTolerance;
        bool bInside;
        float fX, fY;
    };
    // Depth 2, half a unit right and up: slope 0.25 of the 0.5 half-width.
    const float fMax = NiCamera::BEHIND_CAMERA_COORD;
    for (Case k :
         {Case{NiPoint3(2, 0.5f, 0.5f), 0.0f, true, 0.75f, 0.75f},
          Case{NiPoint3(2, 0, 0), 0.0f, true, 0.5f, 0.5f},
          Case{NiPoint3(2, 1, -1), 0.0f, true, 0.0f, 1.0f},  // corner: inclusive
          Case{NiPoint3(1, 0, 2), 0.0f, false, 2.5f, 0.5f}, Case{NiPoint3(-1, 0, 0), 0.0f, false, fMax, fMax},
          Case{NiPoint3(0, 0, 0), -5.0f, false, fMax, fMax},  // tolerance raised to 0
          Case{NiPoint3(0.5f, 0, 0), 0.5f, false, fMax, fMax},
          Case{NiPoint3(0.6f, 0, 0), 0.5f, true, 0.5f, 0.5f}}) {
        float fX = 0.0f, fY = 0.0f;
        EXPECT_EQ(sp->ProjectWorldPoint(k.kPoint, fX, fY, k.fTolerance), k.bInside) << k.kPoint.x;
        EXPECT_NEAR(fX, k.fX, 1e-5f);
        EXPECT_NEAR(fY, k.fY, 1e-5f);
    }
    // The viewport maps the projection into its part of the target.
    sp->SetViewPort(NiRect<float>(0.5f, 1.0f, 1.0f, 0.5f));
    float fX = 0.0f, fY = 0.0f;
    EXPECT_TRUE(sp->ProjectWorldPoint(NiPoint3(2, 0.5f, 0.5f), fX, fY));
    EXPECT_NEAR(fX, 0.875f, 1e-6f);
    EXPECT_NEAR(fY, 0.875f, 1e-6f);
    EXPECT_FALSE(sp->ProjectWorldPoint(NiPoint3(2, -1.5f, 0), fX, fY));
    EXPECT_NEAR(fY, 0.375f, 1e-6f);
}

TEST_F(CameraTest, MovedCameraProjectsInItsOwnFrame) {
    // At (10, 0, 0) looking down -X: the world +Z is now to the camera's left.
    NiCameraPtr sp = MakeCamera();
    sp->SetTranslate(NiPoint3(10, 0, 0));
    sp->Update(0.0f);
    ASSERT_TRUE(sp->AimAtWorldPoint(NiPoint3(0, 0, 0), NiPoint3(0, 1, 0)));
    ExpectPoint(sp->GetWorldDirection(), NiPoint3(-1, 0, 0));
    ExpectPoint(sp->GetWorldRightVector(), NiPoint3(0, 0, -1));
    float fX = 0.0f, fY = 0.0f;
    EXPECT_TRUE(sp->ProjectWorldPoint(NiPoint3(8, 0.5f, 0.5f), fX, fY));
    EXPECT_NEAR(fX, 0.25f, 1e-5f);
    EXPECT_NEAR(fY, 0.75f, 1e-5f);
}

TEST_F(CameraTest, PixelToRayThroughTheRenderersTarget) {
    NiCameraPtr sp = MakeCamera();
    NiPoint3 kOrigin, kDir;
    // Without a renderer there is no target to measure.
    EXPECT_FALSE(sp->PixelToRay(320, 240, kOrigin, kDir));
    NiRendererPtr spRenderer = new NiTestRenderer;  // 640 x 480
    struct Case {
        std::int32_t iX, iY;
        bool bRay;
        NiPoint3 kDir;
    };
    const float fC = 1.0f / std::sqrt(1.5f);
    for (Case k :
         {Case{320, 240, true, NiPoint3(1, 0, 0)}, Case{640, 0, true, NiPoint3(fC, 0.5f * fC, 0.5f * fC)},
          Case{0, 480, true, NiPoint3(fC, -0.5f * fC, -0.5f * fC)}, Case{641, 0, false, {}},
          Case{0, 481, false, {}}, Case{-1, 0, false, {}}}) {
        EXPECT_EQ(sp->PixelToRay(k.iX, k.iY, kOrigin, kDir), k.bRay) << k.iX << "," << k.iY;
        if (k.bRay) {
            ExpectPoint(kOrigin, NiPoint3(0, 0, 0));
            ExpectPoint(kDir, k.kDir);
        }
    }
    // A given target is used instead; one of zero size gives no ray.
    NiRenderTargetGroupPtr spSmall = new NiTestRenderTargetGroup(100, 100);
    EXPECT_TRUE(sp->PixelToRay(100, 0, kOrigin, kDir, spSmall));
    ExpectPoint(kDir, NiPoint3(fC, 0.5f * fC, 0.5f * fC));
    NiRenderTargetGroupPtr spEmpty = new NiTestRenderTargetGroup(0, 100);
    EXPECT_FALSE(sp->PixelToRay(0, 0, kOrigin, kDir, spEmpty));
    // Pixels outside a partial viewport give nothing; a viewport without area
    // gives nothing either.
    sp->SetViewPort(NiRect<float>(0.5f, 1.0f, 1.0f, 0.0f));
    EXPECT_FALSE(sp->PixelToRay(100, 240, kOrigin, kDir));
    EXPECT_TRUE(sp->PixelToRay(320, 240, kOrigin, kDir));  // left border of the port
    ExpectPoint(kDir, NiPoint3(1 / std::sqrt(1.25f), 0, -0.5f / std::sqrt(1.25f)));
    sp->SetViewPort(NiRect<float>(0.5f, 0.5f, 1.0f, 0.0f));
    EXPECT_FALSE(sp->PixelToRay(320, 240, kOrigin, kDir));
}

TEST_F(CameraTest, OrthographicRaysAndProjectionAreInverse) {
    // An off-centre orthographic frustum: rays are parallel and start on the
    // near rectangle; projecting a point of the ray gives the pixel back.
    NiCameraPtr sp = MakeCamera(NiFrustum(0.0f, 4.0f, 2.0f, 0.0f, 1.0f, 10.0f, true));
    sp->SetTranslate(NiPoint3(1, 2, 3));
    sp->Update(0.0f);
    NiRendererPtr spRenderer = new NiTestRenderer;
    NiPoint3 kOrigin, kDir;
    ASSERT_TRUE(sp->PixelToRay(160, 240, kOrigin, kDir));  // (0.25, 0.5)
    ExpectPoint(kDir, NiPoint3(1, 0, 0));
    ExpectPoint(kOrigin, NiPoint3(1, 3, 4));  // right 1, up 1
    float fX = 0.0f, fY = 0.0f;
    EXPECT_TRUE(sp->ProjectWorldPoint(kOrigin + kDir * 5.0f, fX, fY));
    EXPECT_NEAR(fX, 0.25f, 1e-5f);
    EXPECT_NEAR(fY, 0.5f, 1e-5f);

    // The same holds for an off-centre perspective frustum.
    NiCameraPtr spPersp = MakeCamera(NiFrustum(-0.2f, 0.6f, 0.3f, -0.1f, 1.0f, 100.0f));
    ASSERT_TRUE(spPersp->PixelToRay(480, 120, kOrigin, kDir));  // (0.75, 0.75)
    EXPECT_TRUE(spPersp->ProjectWorldPoint(kOrigin + kDir * 7.0f, fX, fY));
    EXPECT_NEAR(fX, 0.75f, 1e-5f);
    EXPECT_NEAR(fY, 0.75f, 1e-5f);
}

TEST_F(CameraTest, AimAtWorldPoint) {
    NiCameraPtr sp = MakeCamera();
    ASSERT_TRUE(sp->AimAtWorldPoint(NiPoint3(0, 0, -10), NiPoint3(0, 1, 0)));
    ExpectPoint(sp->GetWorldDirection(), NiPoint3(0, 0, -1));
    ExpectPoint(sp->GetWorldUpVector(), NiPoint3(0, 1, 0));
    ExpectPoint(sp->GetWorldRightVector(), NiPoint3(1, 0, 0));
    // A tilted look keeps up perpendicular and as close to world up as it can.
    ASSERT_TRUE(sp->AimAtWorldPoint(NiPoint3(3, 4, 0), NiPoint3(0, 1, 0)));
    ExpectPoint(sp->GetWorldDirection(), NiPoint3(0.6f, 0.8f, 0));
    ExpectPoint(sp->GetWorldUpVector(), NiPoint3(-0.8f, 0.6f, 0));
    ExpectPoint(sp->GetWorldRightVector(), NiPoint3(0, 0, 1));

    // Degenerate: target at the camera, or a view along world up.
    NiMatrix3 kBefore = sp->GetRotate();
    EXPECT_FALSE(sp->AimAtWorldPoint(NiPoint3(0, 0, 0), NiPoint3(0, 1, 0)));
    EXPECT_FALSE(sp->AimAtWorldPoint(NiPoint3(0, 5, 0), NiPoint3(0, 1, 0)));
    EXPECT_FALSE(sp->AimAtWorldPoint(NiPoint3(0, -5, 0), NiPoint3(0, 2, 0)));
    EXPECT_EQ(sp->GetRotate(), kBefore);
}

TEST_F(CameraTest, AimAtWorldPointUnderARotatedParent) {
    NiNodePtr spParent = new NiNode;
    NiMatrix3 kTurn;
    kTurn.MakeZRotation(0.7f);
    spParent->SetRotate(kTurn);
    spParent->SetTranslate(NiPoint3(5, 0, 0));
    NiCameraPtr sp = new NiCamera;
    spParent->AttachChild(sp);
    spParent->Update(0.0f);
    ASSERT_TRUE(sp->AimAtWorldPoint(NiPoint3(5, 0, 10), NiPoint3(0, 1, 0)));
    ExpectPoint(sp->GetWorldDirection(), NiPoint3(0, 0, 1));
    ExpectPoint(sp->GetWorldUpVector(), NiPoint3(0, 1, 0));
    ExpectPoint(sp->GetWorldRightVector(), NiPoint3(-1, 0, 0));
    ExpectPoint(sp->GetWorldBound().GetCenter(), NiPoint3(5, 0, 0));
}

TEST_F(CameraTest, SavesLoadsComparesAndClones) {
    NiCameraPtr sp = new NiCamera;
    sp->SetName("eye");
    sp->SetTranslate(NiPoint3(1, 2, 3));
    // Stored as given (no near-plane rule) and read back as stored.
    sp->GetViewFrustum() = NiFrustum(-0.4f, 0.4f, 0.3f, -0.3f, 0.01f, 500.0f, true);
    sp->SetViewPort(NiRect<float>(0.1f, 0.9f, 0.8f, 0.2f));
    sp->SetLODAdjust(2.5f);
    sp->SetMinNearPlaneDist(0.25f);
    NiObjectPtr spLoaded = SaveAndLoad(sp);
    ASSERT_NE(spLoaded, nullptr) << m_pkStream->GetLastErrorMessage();
    auto* pkLoaded = NiDynamicCast<NiCamera>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_TRUE(sp->IsEqual(pkLoaded));
    EXPECT_EQ(pkLoaded->GetViewFrustum(), sp->GetViewFrustum());
    EXPECT_EQ(pkLoaded->GetViewPort(), sp->GetViewPort());
    EXPECT_EQ(pkLoaded->GetLODAdjust(), 2.5f);
    // The near-plane bounds are not part of the record.
    EXPECT_EQ(pkLoaded->GetMinNearPlaneDist(), 0.1f);

    // Equality ignores the projection kind and the bounds, not the rest.
    NiCameraPtr spA = new NiCamera, spB = new NiCamera;
    spB->GetViewFrustum().m_bOrtho = true;
    spB->SetMaxFarNearRatio(3.0f);
    EXPECT_TRUE(spA->IsEqual(spB));
    spB->SetLODAdjust(0.5f);
    EXPECT_FALSE(spA->IsEqual(spB));
    spB->SetLODAdjust(1.0f);
    spB->GetViewPort().m_top = 0.5f;
    EXPECT_FALSE(spA->IsEqual(spB));

    sp->Update(0.0f);
    NiObjectPtr spClone = NiCloneKeepingNames(sp);
    auto* pkClone = NiDynamicCast<NiCamera>(spClone);
    ASSERT_NE(pkClone, nullptr);
    EXPECT_TRUE(sp->IsEqual(pkClone));
    EXPECT_EQ(pkClone->GetMinNearPlaneDist(), 0.25f);
    EXPECT_TRUE(pkClone->GetViewFrustum().m_bOrtho);
    EXPECT_EQ(pkClone->GetWorldLocation(), NiPoint3(1, 2, 3));
    EXPECT_EQ(pkClone->GetWorldToCameraMatrix()[0][3], sp->GetWorldToCameraMatrix()[0][3]);
}

// The camera part of a record after the scene-object part.
void WriteCameraFields(NifRecordWriter& kRecord, std::uint8_t ucOrtho,
                       const std::vector<std::uint32_t>& kListA) {
    NifCameraFields kFields;
    kFields.m_usReserved = 7;
    kFields.m_ucOrtho = ucOrtho;
    kFields.m_kListA = kListA;
    NifWriteCameraFields(kRecord, kFields);
}

TEST_F(CameraTest, LoadsARecordAndDropsItsLinks) {
    NifFixtureWriter kFile;
    std::uint16_t usCamera = kFile.AddClass("NiCamera");
    std::uint16_t usNode = kFile.AddClass("NiNode");
    NifRecordWriter kRecord = NifNamedRecord(kFile, "cam");
    NifWriteAVObjectFields(kRecord, {});
    WriteCameraFields(kRecord, 2, {1});
    kFile.AddObject(usCamera, kRecord.Data());
    kFile.AddObject(usNode, NifWriteNode(kFile, "other", {}));
    kFile.AddTopObject(0);
    ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
    auto* pkCamera = NiDynamicCast<NiCamera>(m_pkStream->GetObjectAt(0));
    ASSERT_NE(pkCamera, nullptr);
    EXPECT_EQ(pkCamera->GetViewFrustum(), NiFrustum(-0.5f, 0.5f, 0.25f, -0.25f, 0.5f, 50.0f, true));
    EXPECT_EQ(pkCamera->GetViewPort(), NiRect<float>(0.0f, 0.5f, 1.0f, 0.0f));
    EXPECT_EQ(pkCamera->GetLODAdjust(), 3.0f);
}

TEST_F(CameraTest, SeedFilesLoadWithTheCameraUnderItsNode) {
    for (std::uint32_t uiVersion : {NifVersion(20, 3, 0, 9), NifVersion(10, 1, 0, 0)}) {
        ASSERT_TRUE(LoadBytes(NifBuildCameraSeedFile(uiVersion))) << m_pkStream->GetLastErrorMessage();
        auto* pkNode = NiDynamicCast<NiNode>(m_pkStream->GetObjectAt(0));
        ASSERT_NE(pkNode, nullptr);
        auto* pkCamera = NiDynamicCast<NiCamera>(pkNode->GetAt(0));
        ASSERT_NE(pkCamera, nullptr);
        EXPECT_EQ(pkCamera->GetLODAdjust(), 3.0f);
        EXPECT_EQ(pkCamera->GetParent(), pkNode);
    }
}

TEST_F(CameraTest, BadRecordsFailTheLoadCleanly) {
    NiQuietEngineLog kQuiet;
    struct Case {
        const char* pcWhat;
        std::size_t stCut;                  // bytes cut from the end of the record
        std::vector<std::uint32_t> kListA;  // link ids of the first list
        std::uint32_t uiListCountOverride;  // 0: the real count
    };
    for (const Case& k : {Case{"no second list count", 4, {}, 0}, Case{"cut in the frustum", 40, {}, 0},
                          Case{"link to a missing object", 0, {9}, 0},
                          Case{"list longer than the file", 0, {}, 0x40000000u}}) {
        NifFixtureWriter kFile;
        std::uint16_t usCamera = kFile.AddClass("NiCamera");
        NifRecordWriter kRecord = NifNamedRecord(kFile, "cam");
        NifWriteAVObjectFields(kRecord, {});
        std::size_t stStart = kRecord.Data().size();
        WriteCameraFields(kRecord, 0, k.kListA);
        std::vector<std::uint8_t> kData = kRecord.Data();
        if (k.uiListCountOverride != 0) {
            std::size_t stCount = stStart + 2 + 24 + 1 + 16 + 4 + 4;
            for (int i = 0; i < 4; ++i) {
                kData[stCount + i] = static_cast<std::uint8_t>(k.uiListCountOverride >> (8 * i));
            }
        }
        kData.resize(kData.size() - k.stCut);
        kFile.AddObject(usCamera, kData);
        kFile.AddTopObject(0);
        EXPECT_FALSE(LoadBytes(kFile.Build())) << k.pcWhat;
    }
}

TEST_F(CameraTest, ViewerLines) {
    NiCameraPtr sp = MakeCamera();
    NiViewerStringsArray kStrings;
    sp->GetViewerStrings(&kStrings);
    std::string kAll;
    for (std::uint32_t i = 0; i < kStrings.GetSize(); ++i) {
        kAll += kStrings.GetAt(i);
        kAll += "\n";
    }
    for (const char* pcLine :
         {"--- NiCamera ---\n", "m_kViewFrustum = (L=-0.5,R=0.5,T=0.5,B=-0.5,N=1,F=2,perspective)\n",
          "m_kPort = (L=0,R=1,T=1,B=0)\n", "m_kWorldDir = (1,0,0)\n", "m_kWorldUp = (0,1,0)\n",
          "m_kWorldRight = (0,0,1)\n", "m_fMinNearPlaneDist = 0.1\n", "m_fMaxFarNearRatio = 10000\n"}) {
        EXPECT_NE(kAll.find(pcLine), std::string::npos) << pcLine;
    }
}

}  // namespace camera_test
