// Writes the resource files of fixtures and test set-ups with the client's
// own writers:
//   resource_files fdb <out.fdb> <tables.xml> [<merged.xml>...]
//   resource_files sd0 <in> <out.sd0>
//   resource_files pack <out.pk> <out.pki> <pack name in the index> <resource path>=<file>[:z]...
//     (":z" stores the file as an SD0 stream)
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/fdb/client_database_xml.h"
#include "resources/front/file_loader.h"
#include "resources/front/sd0_codec.h"
#include "resources/pack/pack_writer.h"
#include "client/core/util/text_convert.h"

namespace {

bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteBytesReplacing(Utf8StringToWide(path), bytes.data(), bytes.size());
}

int Usage() {
    std::fprintf(stderr,
                 "usage: resource_files fdb <out.fdb> <tables.xml> [<merged.xml>...]\n"
                 "       resource_files sd0 <in> <out.sd0>\n"
                 "       resource_files pack <out.pk> <out.pki> <pack name> <resource path>=<file>[:z]...\n");
    return 2;
}

int Fdb(int argc, char** argv) {
    if (argc < 4) return Usage();
    ClientDatabaseXml xml;
    for (int i = 3; i < argc; ++i) {
        if (xml.Load(argv[i], i > 3) != 0) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
    }
    return xml.WriteFdb(argv[2]) == 0 ? 0 : 1;
}

int Sd0(int argc, char** argv) {
    std::vector<std::uint8_t> plain;
    std::vector<std::uint8_t> packed;
    if (argc != 4 || !ReadBytes(argv[2], plain)) return Usage();
    return EncodeSD0(plain.data(), plain.size(), packed) && WriteBytes(argv[3], packed) ? 0 : 1;
}

int Pack(int argc, char** argv) {
    if (argc < 6) return Usage();
    std::vector<PackSourceFile> files;
    for (int i = 5; i < argc; ++i) {
        std::string spec = argv[i];
        const std::size_t equals = spec.find('=');
        if (equals == std::string::npos) return Usage();
        PackSourceFile file;
        file.path = spec.substr(0, equals);
        std::string source = spec.substr(equals + 1);
        if (source.size() > 2 && source.compare(source.size() - 2, 2, ":z") == 0) {
            file.compress = true;
            source.resize(source.size() - 2);
        }
        if (!ReadBytes(source, file.bytes)) {
            std::fprintf(stderr, "cannot read %s\n", source.c_str());
            return 1;
        }
        files.push_back(std::move(file));
    }
    const BuiltPack pack = BuildPackFile(files);
    const bool ok = WriteBytes(argv[2], pack.bytes) &&
                    WriteBytes(argv[3], BuildPackIndex({argv[4]}, IndexRecordsOf(pack, 0)));
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "fdb") return Fdb(argc, argv);
    if (command == "sd0") return Sd0(argc, argv);
    if (command == "pack") return Pack(argc, argv);
    return Usage();
}
