// The game-object interface's frame update over 10,000 objects with one
// active component each, against a plain loop calling the same Update on
// the same components. The frame update is expected to take at most 1.3
// times the plain loop ("ratio").
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "client/core/namevalue/namevalue.h"
#include "objects/zat_component.h"
#include "objects/zat_gameobj.h"
#include "objects/zat_gameobj_interface.h"

namespace gameobj_run_bench {

constexpr int kObjects = 10000;

class TickingComponent final : public ZatComponent {
public:
    TickingComponent() : ZatComponent(nullptr, kMadeInCode) {}
    std::uint32_t GetComponentType() const override { return 50; }
    std::uint32_t GetComponentSize() const override { return sizeof(TickingComponent); }
    void Update(std::uint32_t gameTimeMs, float delta) override {
        m_ticks += gameTimeMs & 1u;
        ZatComponent::Update(gameTimeMs, delta);
    }
    std::uint64_t m_ticks = 0;
};

struct World {
    World() {
        for (int i = 1; i <= kObjects; ++i) {
            auto object = std::make_unique<ZatGameObj>(static_cast<ZatOBJID>(i), NameValue(), kNoTemplate, 0);
            auto* component = new TickingComponent;
            object->AddComponent(component);
            object->AttachComponent(component);
            object->ActivateComponent(component);
            plain.push_back(component);
            gameObjects.AddObject(std::move(object));
        }
    }
    ZatGameObjInterface gameObjects;
    std::vector<ZatComponent*> plain;
};

void BM_RunAgainstPlainLoop(benchmark::State& state) {
    World world;
    using Clock = std::chrono::steady_clock;
    double run = 0.0;
    double plain = 0.0;
    std::uint32_t time = 1;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        world.gameObjects.Run(time, 0.0f);  // paused: the objects alone
        const Clock::time_point middle = Clock::now();
        for (ZatComponent* component : world.plain) component->Update(time, 0.0f);
        const Clock::time_point end = Clock::now();
        benchmark::ClobberMemory();
        run += std::chrono::duration<double>(middle - start).count();
        plain += std::chrono::duration<double>(end - middle).count();
        ++time;
    }
    state.counters["ratio"] = plain > 0.0 ? run / plain : 0.0;
}
BENCHMARK(BM_RunAgainstPlainLoop);

}  // namespace gameobj_run_bench

BENCHMARK_MAIN();
