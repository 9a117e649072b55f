// A dragged model is tested against a scene at every new placement. The hit
// test keeps one phantom of the model's shape across tests, where the
// whole-scene insertion test builds the shape each time: a 200-brick model at
// a placement clear of a 2,000-brick scene, HitTest against TestInsertScene
// in the same run ("ratio" = hit-test time / insertion-test time, expected at
// most 0.5).
#include <benchmark/benchmark.h>

#include <chrono>

#include "BKR/Source/Physics/physics_interfaces.h"

namespace {

using Clock = std::chrono::steady_clock;

Orvo::Matrix3D At(float x, float y, float z) {
    Orvo::Matrix3D m;
    m.SetTranslationMatrix(x, y, z);
    return m;
}

// Rows of 2 x 1 bricks (one box each), each its own rigid element.
void AddBricks(Orvo::BrickPhysics* root, Orvo::PhysicsScene* scene, int columns, int rows, float y) {
    using namespace Orvo;
    PhysicsGeometryBox* box = root->CreateGeometryBox(Vector3(0.8f, 0.48f, 0.4f));
    PhysicsPlacedGeometry record;
    record.geometry = box;
    record.flags = 1;
    scene->BeginUpdate();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            PhysicsRigidElement* element = root->CreateRigidElement();
            PhysicsPrimitiveElement* primitive = root->CreatePrimitiveElement(&record, 1, nullptr);
            scene->AddRigidElement(element,
                                   At(1.6f * static_cast<float>(column), y, 0.8f * static_cast<float>(row)));
            element->AddPrimitiveElement(primitive, Matrix3D());
            primitive->Release();
            element->Release();
        }
    }
    scene->EndUpdate();
    box->Release();
}

void BM_HitTestAgainstTestInsertSceneRatio(benchmark::State& state) {
    using namespace Orvo;
    BrickPhysics* root = CreateBrickPhysics();
    PhysicsScene* scene = root->CreateScene(nullptr);
    PhysicsScene* model = root->CreateScene(nullptr);
    AddBricks(root, scene, 40, 50, 0.0f);
    AddBricks(root, model, 10, 20, 0.0f);
    const Matrix3D clear = At(0.0f, 5.0f, 0.0f);
    scene->BeginHitTest(model);
    double hitTime = 0;
    double insertTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(scene->HitTest(clear, nullptr));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(scene->TestInsertScene(model, clear, nullptr));
        const auto t2 = Clock::now();
        hitTime += std::chrono::duration<double>(t1 - t0).count();
        insertTime += std::chrono::duration<double>(t2 - t1).count();
    }
    scene->EndHitTest();
    state.counters["ratio"] = hitTime / insertTime;
    model->Release();
    scene->Release();
    root->Release();
}
BENCHMARK(BM_HitTestAgainstTestInsertSceneRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
