// Fuzz target for the XML form of the client database: any document is read
// or refused, and what was read lays out as a database file that loads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "client/core/log/logger.h"
#include "client/core/util/fuzz_seed.h"
#include "resources/fdb/client_database_xml.h"
#include "resources/fdb/data_cache.h"

namespace {

FuzzSeed SeedOf(const std::string& text) { return FuzzSeed(text.begin(), text.end()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Logger::Get()->Disable();
    WriteFuzzSeeds(
        *argc, *argv,
        {SeedOf(
             "<database><table name=\"Objects\"><columns><column name=\"id\" type=\"int\"/>"
             "<column name=\"name\" type=\"nvarchar\"/><column name=\"on\" type=\"bit\"/>"
             "<column name=\"stamp\" type=\"bigint\"/><column name=\"scale\" type=\"real\"/></columns><rows>"
             "<row id=\"7\" name=\"a&amp;lt;b\" on=\"true\" stamp=\"-9\" scale=\"1.5\"/><row id=\"9\"/>"
             "</rows></table><table name=\"Names\"><columns><column name=\"k\" type=\"text\"/></columns>"
             "<rows><r k=\"alpha\"/><r k=\"beta\"/></rows></table></database>"),
         SeedOf("<database/>")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ClientDatabaseXml xml;
    if (xml.LoadText(std::string(reinterpret_cast<const char*>(data), size), false) != 0) return 0;
    xml.ChooseBucketCounts();
    DataCache cache;
    // Everything the writer lays out must load.
    if (cache.LoadImage(MakeFileBuffer(Flatten(xml.ToWriteTables()))) != 0) std::abort();
    return 0;
}
