// One game message delivered by an object to the 8 components registered for
// it, against a plain loop making the same virtual calls on the same
// components. The delivery is expected to take at most 1.5 times the plain
// loop ("ratio") and to allocate nothing ("allocations" per message) below
// 30 recipients.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "client/core/namevalue/namevalue.h"
#include "messages/game_message.h"
#include "objects/zat_component.h"
#include "objects/zat_gameobj.h"

namespace gameobj_delivery_bench {

std::atomic<long> g_allocations{0};

constexpr std::uint32_t kMessageId = 1000;
constexpr int kComponents = 8;
constexpr int kMessagesPerPass = 1000;

class CountingComponent final : public ZatComponent {
public:
    CountingComponent() : ZatComponent(nullptr, kMadeInCode) {}
    std::uint32_t GetComponentType() const override { return 50; }
    std::uint32_t GetComponentSize() const override { return sizeof(CountingComponent); }
    bool HandleMessage(GameMessage& message) override {
        ++m_heard;
        return ZatComponent::HandleMessage(message);
    }
    long m_heard = 0;
};

struct Setup {
    Setup() : object(new ZatGameObj(1, NameValue(), kNoTemplate, 0)) {
        const GameMessage prototype(kMessageId, 0x40);
        for (int i = 0; i < kComponents; ++i) {
            auto* component = new CountingComponent;
            object->AddComponent(component);
            object->AttachComponent(component);
            component->RegisterMessageHandler(&prototype, nullptr, false);
            plain.push_back(component);
        }
    }
    ~Setup() { ZatGameObj::Destroy(object); }
    ZatGameObj* object;
    std::vector<ZatComponent*> plain;
};

std::uint32_t DeliveredPass(ZatGameObj& object, GameMessage& message) {
    std::uint32_t count = 0;
    for (int i = 0; i < kMessagesPerPass; ++i) count += object.HandleMessage(message);
    return count;
}

std::uint32_t PlainPass(const std::vector<ZatComponent*>& components, GameMessage& message) {
    std::uint32_t count = 0;
    for (int i = 0; i < kMessagesPerPass; ++i) {
        for (ZatComponent* component : components) count += component->HandleMessage(message) ? 1 : 0;
    }
    return count;
}

void BM_DeliveryAgainstPlainLoop(benchmark::State& state) {
    Setup setup;
    GameMessage message(kMessageId, 0x40);
    using Clock = std::chrono::steady_clock;
    double delivered = 0.0;
    double plain = 0.0;
    long allocations = 0;
    long messages = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const long before = g_allocations.load();
        benchmark::DoNotOptimize(DeliveredPass(*setup.object, message));
        allocations += g_allocations.load() - before;
        const Clock::time_point middle = Clock::now();
        benchmark::DoNotOptimize(PlainPass(setup.plain, message));
        const Clock::time_point end = Clock::now();
        delivered += std::chrono::duration<double>(middle - start).count();
        plain += std::chrono::duration<double>(end - middle).count();
        messages += kMessagesPerPass;
    }
    state.counters["ratio"] = plain > 0.0 ? delivered / plain : 0.0;
    state.counters["allocations"] = messages > 0 ? static_cast<double>(allocations) / messages : 0.0;
}
BENCHMARK(BM_DeliveryAgainstPlainLoop);

}  // namespace gameobj_delivery_bench

void* operator new(std::size_t size) {
    gameobj_delivery_bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

BENCHMARK_MAIN();
