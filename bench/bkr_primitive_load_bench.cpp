// Loading 2,000 primitive files: the parses spread over the operation
// manager's workers, the same parses one after another on this thread, and a
// bare expat pass over the same texts without handlers, in one run.
// "speedup" is serial time / worker time; "vs_expat" serial time / bare time.
#include <expat.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BKR/Source/Bricks/bricks_testutil.h"
#include "BKR/Source/Bricks/load_xml_operation.h"

namespace {

constexpr int kFiles = 2000;
using Clock = std::chrono::steady_clock;

std::vector<std::string> MakeTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < kFiles; ++i) {
        std::string body =
            "<Bounding><AABB minX=\"-0.4\" minY=\"0\" minZ=\"-0.4\" maxX=\"0.4\" maxY=\"1.2\" "
            "maxZ=\"0.4\"/></Bounding>\n"
            "<Collision><Box sX=\"0.4\" sY=\"0.6\" sZ=\"0.4\" ty=\"0.6\"/></Collision>\n"
            "<Connectivity>\n"
            "<Simple2DField type=\"3\" width=\"" +
            std::to_string(2 + i % 6) +
            "\" height=\"4\" ty=\"1.2\"/>\n"
            "<Simple2DField type=\"12\" width=\"4\" height=\"4\" angle=\"180\" az=\"1\"/>\n"
            "<Custom2DField type=\"22\" width=\"2\" "
            "height=\"1\">29:0,29:0,29:0,\n0:4,0:4,0:4</Custom2DField>\n"
            "<Axel type=\"2\" length=\"1.6\" startCapped=\"1\"/>\n"
            "</Connectivity>\n"
            "<PhysicsAttributes inertiaTensor=\"1,0,0,0,1,0,0,0,1\" centerOfMass=\"0,0.6,0\" mass=\"1.5\"/>\n"
            "<Annotations><Annotation name=\"Brick " +
            std::to_string(i) + "\" aliases=\"" + std::to_string(100000 + i) + "\"/></Annotations>";
        texts.push_back(Orvo::test::PrimitiveText(body));
    }
    return texts;
}

Orvo::RefPointer<Orvo::BrickDatabase::LoadXMLOperation> MakeOperation(const std::string& text,
                                                                      Orvo::OperationManager* manager) {
    Orvo::RefPointer<Orvo::BrickDatabase::LoadXMLOperation> op(
        new Orvo::BrickDatabase::LoadXMLOperation(nullptr, 1, manager));
    op->text = Orvo::AString(text.c_str(), static_cast<std::uint32_t>(text.size()));
    return op;
}

void BM_PrimitiveLoadWorkersSerialAndBareExpat(benchmark::State& state) {
    const std::vector<std::string> texts = MakeTexts();
    Orvo::RefPointer<Orvo::OperationManager> manager(new Orvo::OperationManager());
    manager->Initialize();
    double workers = 0, serial = 0, bare = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            Orvo::RefPointer<Orvo::OperationQueue> queue(new Orvo::OperationQueue(manager.Get()));
            std::vector<Orvo::RefPointer<Orvo::BrickDatabase::LoadXMLOperation>> ops;
            for (const std::string& text : texts) {
                ops.push_back(MakeOperation(text, manager.Get()));
                queue->Add(ops.back());
            }
            queue->Wait();
        }
        const auto t1 = Clock::now();
        for (const std::string& text : texts) {
            auto op = MakeOperation(text, manager.Get());
            op->Execute();
            benchmark::DoNotOptimize(op->succeeded);
        }
        const auto t2 = Clock::now();
        for (const std::string& text : texts) {
            XML_Parser parser = XML_ParserCreate(nullptr);
            benchmark::DoNotOptimize(
                XML_Parse(parser, text.c_str(), static_cast<int>(text.size()), XML_TRUE));
            XML_ParserFree(parser);
        }
        const auto t3 = Clock::now();
        workers += std::chrono::duration<double>(t1 - t0).count();
        serial += std::chrono::duration<double>(t2 - t1).count();
        bare += std::chrono::duration<double>(t3 - t2).count();
    }
    state.counters["speedup"] = serial / workers;
    state.counters["vs_expat"] = serial / bare;
    state.counters["workers"] = static_cast<double>(manager->WorkerCount());
    manager->Shutdown();
}
BENCHMARK(BM_PrimitiveLoadWorkersSerialAndBareExpat)->Unit(benchmark::kMillisecond);

}  // namespace
