#include "client/core/util/manifest_file.h"

#include <cstdio>
#include <iterator>
#include <list>

#include "client/core/log/logger.h"
#include "client/core/util/path_text.h"
#include "client/core/util/scan_decimal.h"
#include "client/core/util/string_split.h"
#include "client/core/util/text_convert.h"
#include "client/core/util/text_line_reader.h"
#include "platform/win/host_path.h"

namespace manifest_file_detail {

constexpr std::size_t kManifestLineLength = 2047;
constexpr const char* kManifestSeparators = ",\n\r";

// The next line split into its fields; false at the end of the file. A
// damaged line gives no field.
bool NextFields(TextLineReader& reader, std::list<std::string>& fields) {
    std::string line;
    const TextLineReader::Result result = reader.Next(line);
    fields.clear();
    if (result == TextLineReader::Result::kEnd) return false;
    if (result == TextLineReader::Result::kLine) SplitString(fields, line, kManifestSeparators, false);
    return true;
}

}  // namespace manifest_file_detail

bool IsConfinedManifestPath(const std::string& path) {
    if (path.empty() || path.front() == '\\' || path.find(':') != std::string::npos) return false;
    std::list<std::string> parts;
    SplitString(parts, path, "\\", false);
    for (const std::string& part : parts)
        if (part == "..") return false;
    return true;
}

bool ReadManifestFile(ManifestIndex& index, const std::string& fileName, const char* folder) {
    using namespace manifest_file_detail;
    const std::string path = (folder != nullptr ? std::string(folder) : std::string()) + fileName;
    const std::string host = win::HostPath(Utf8StringToWide(path));
    std::FILE* file = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
    if (file == nullptr) return false;

    TextLineReader reader(file, kManifestLineLength);
    std::list<std::string> fields;
    NextFields(reader, fields);  // line 1
    NextFields(reader, fields);  // the header
    if (fields.size() < 2) {
        std::fclose(file);
        return false;
    }
    auto header = fields.begin();
    index.m_headerNumber = static_cast<std::uint32_t>(DecimalToInt32(header->c_str()));
    index.m_headerText1 = *++header;
    if (++header != fields.end()) index.m_headerText2 = *header;
    NextFields(reader, fields);  // line 3

    std::uint32_t unsafe = 0;
    while (NextFields(reader, fields)) {
        if (fields.size() < 6) continue;
        auto field = fields.begin();
        ManifestRecord record;
        record.m_path = NormalizePath(*field++, true);
        if (!IsConfinedManifestPath(record.m_path)) {
            ++unsafe;
            continue;
        }
        record.m_size = DecimalToUInt32(field++->c_str());
        record.m_digest = *field++;
        record.m_number = DecimalToUInt32(field++->c_str());
        record.m_text1 = *field++;
        record.m_text2 = *field;
        const std::string key = record.m_path;
        index.m_records[key] = std::move(record);
    }
    std::fclose(file);
    if (unsafe != 0)
        Logger::Get()->Log(3, u"Manifest %S: skipped %u files whose paths leave the resource folder",
                           path.c_str(), unsafe);
    return true;
}

bool ReadManifestAndHotfix(ManifestIndex& index, const std::string& manifestName,
                           const std::string& hotfixName, const char* folder) {
    const bool read = ReadManifestFile(index, manifestName, folder);
    if (read) (void)ReadManifestFile(index, hotfixName, folder);
    return read;
}
