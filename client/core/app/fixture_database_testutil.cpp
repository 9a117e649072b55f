#include "client/core/app/fixture_database_testutil.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "resources/fdb/fdb_writer.h"

void WriteFixtureDatabase(const std::string& folder) {
    std::filesystem::create_directories(folder + "/res");
    const std::vector<std::uint8_t> image = Flatten({});
    std::ofstream out(folder + "/res/duzozedu.fdb", std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
}
