// Fuzz target for the client database loader: any bytes are refused or
// loaded, and a loaded image answers every lookup, walk and read without
// reading outside it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/core/version_features.h"
#include "client/core/log/logger.h"
#include "client/core/util/fuzz_seed.h"
#include "resources/fdb/data_cache.h"
#include "resources/fdb/fdb_writer.h"

namespace {

std::vector<FdbWriteTable> SeedTables() {
    FdbWriteTable objects;
    objects.name = "Objects";
    objects.columns = {{1, "id"}, {4, "name"}, {3, "scale"}, {6, "stamp"}, {5, "on"}, {4, "gate_version"}};
    objects.SetBucketCount(4);
    objects.AddRow({FdbWriteField::Int(1), FdbWriteField::Text("statue"), FdbWriteField::Float(1.5f),
                    FdbWriteField::Int64(-9), FdbWriteField::Bool(true), FdbWriteField::Text("on")});
    objects.AddRow({FdbWriteField::Int(5), FdbWriteField::Text("tree"), FdbWriteField::Null(),
                    FdbWriteField::Int64(7, 7), FdbWriteField::Bool(false), FdbWriteField::Text("off")});
    objects.AddRow({FdbWriteField::Int(1), FdbWriteField::Text("again")});
    FdbWriteTable names;
    names.name = "Names";
    names.columns = {{8, "key"}, {1, "value"}};
    names.SetBucketCount(2);
    names.AddRow({FdbWriteField::Text("alpha", 8), FdbWriteField::Int(1)});
    names.AddRow({FdbWriteField::Text("beta", 8), FdbWriteField::Int(2)});
    FdbWriteTable empty;
    empty.name = "Empty";
    empty.columns = {{1, "id"}};
    return {objects, names, empty};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Logger::Get()->Disable();
    VersionFeatures::Get().m_enabledFeatures.insert("on");
    const std::vector<FdbWriteTable> tables = SeedTables();
    WriteFuzzSeeds(*argc, *argv, {Flatten(tables), Flatten({tables[0]}), Flatten({tables[1]}), Flatten({})});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataCache cache;
    if (cache.LoadImage(MakeFileBuffer(std::vector<std::uint8_t>(data, data + size))) != 0) return 0;
    volatile std::uint64_t sink = 0;
    for (std::uint32_t t = 0; t < cache.TableCount(); ++t) {
        const FdbTable* table = cache.GetTable(t);
        sink += cache.FindTable(table->TableName());
        for (std::uint32_t c = 0; c <= table->ColumnCount(); ++c) {
            const char* name = table->ColumnName(c);
            if (name) sink += name[0];
        }
        std::uint32_t rows = 0;
        for (FdbRowIterator it(&cache, table, -1); it != FdbQueryResult::End() && rows < 100000;
             ++it, ++rows) {
            const FdbRowView view = *it;
            for (std::uint32_t f = 0; f <= view.FieldCount() && f < 64; ++f) {
                sink += static_cast<std::uint64_t>(view.KindAt(f)) + view.ReadStringAt(f).size() +
                        view.ReadUInt64At(f);
            }
            const std::int32_t key = view.ReadInt32At(0);
            sink += cache.CountRows(table, key);
            for (FdbRowIterator same(&cache, table, key); same != FdbQueryResult::End(); ++same) ++sink;
        }
        sink += cache.CountRows(table, -1);
    }
    (void)sink;
    return 0;
}
