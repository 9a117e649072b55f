#include "client/core/util/quick_check_list.h"

#include <cstdio>
#include <list>
#include <utility>

#include "client/core/log/logger.h"
#include "client/core/util/file_time_text.h"
#include "client/core/util/replace_file.h"
#include "client/core/util/resource_path.h"
#include "client/core/util/scan_decimal.h"
#include "client/core/util/string_split.h"
#include "client/core/util/text_convert.h"
#include "client/core/util/text_line_reader.h"
#include "platform/win/file_system.h"
#include "platform/win/host_path.h"
#include "platform/win/time.h"

namespace quick_check_detail {

// Lines are read into buffers of 2048 characters: at most 2047 before the
// line feed.
constexpr std::size_t kLineCapacity = 2048;

bool IsEmptyText(const char* text) { return text == nullptr || text[0] == '\0'; }

// A field that holds a separator of the file would not read back as written.
bool ReadsBack(const std::string& field) { return field.find_first_of(",\r\n") == std::string::npos; }

std::string FileTimeOrOwn(const char* fileTime, const char* path) {
    return fileTime != nullptr ? std::string(fileTime) : GetFileTimeText(path);
}

}  // namespace quick_check_detail

QuickCheckList::QuickCheckList(std::string folder) : m_folder(std::move(folder)) {}

QuickCheckList::~QuickCheckList() = default;

bool QuickCheckList::SetQuickCheckEntry(const char* path, const char* digest, std::uint32_t size,
                                        const char* fileTime) {
    using namespace quick_check_detail;
    if (IsEmptyText(path) || IsEmptyText(digest)) return false;
    std::string key;
    NormalizeResourcePath(path, key);
    CriticalSectionGuard lock(m_lock);
    QuickCheckRecord& record = m_records[key];
    record.path = key;
    record.digest = digest;
    record.size = size;
    record.fileTime = FileTimeOrOwn(fileTime, path);
    m_dirty = true;
    return true;
}

bool QuickCheckList::VerifyQuickCheckEntry(const char* path, std::string& digest, bool checkFile) {
    if (quick_check_detail::IsEmptyText(path)) return false;
    std::string key;
    NormalizeResourcePath(path, key);
    CriticalSectionGuard lock(m_lock);
    const auto found = m_records.find(key);
    if (found == m_records.end()) return false;
    const QuickCheckRecord& record = found->second;

    bool good = true;
    if (checkFile) {
        win::WIN32_FILE_ATTRIBUTE_DATA data;
        if (!win::GetFileAttributesExA(path, win::GetFileExInfoStandard, &data)) {
            Logger::Get()->Log(3, u"QuickCheck Entry Exists But File Does Not [%S] (QC: %S,%d)", path,
                               record.fileTime.c_str(), static_cast<std::int32_t>(record.size));
            good = false;
        } else {
            const std::uint64_t written =
                (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                data.ftLastWriteTime.dwLowDateTime;
            const std::string actualTime = FormatFileTime(written);
            if (record.fileTime != actualTime || record.size != data.nFileSizeLow) {
                Logger::Get()->Log(
                    3, u"QuickCheck Entry Doesn't Match Actual File [%S] (QC: %S,%d) (Actual: %S,%d)", path,
                    record.fileTime.c_str(), static_cast<std::int32_t>(record.size), actualTime.c_str(),
                    static_cast<std::int32_t>(data.nFileSizeLow));
                good = false;
            }
        }
    }

    if (good) {
        digest = record.digest;
    } else {
        m_records.erase(found);
        m_dirty = true;
    }
    return good;
}

bool QuickCheckList::WriteQuickCheckFile(const char* fileName) {
    using namespace quick_check_detail;
    if (IsEmptyText(fileName)) return false;
    const std::u16string target = Utf8ToWide((m_folder + fileName).c_str());

    CriticalSectionGuard lock(m_lock);
    const bool written = WriteFileReplacing(target, [this](std::FILE* file) {
        std::string line;
        for (const auto& [key, record] : m_records) {
            // A record that could not be read back is left out: its file is then
            // simply hashed again.
            if (!ReadsBack(record.path) || !ReadsBack(record.fileTime) || !ReadsBack(record.digest)) continue;
            line =
                record.path + "," + record.fileTime + "," + std::to_string(record.size) + "," + record.digest;
            if (line.size() > kLineCapacity - 1) continue;
            line.push_back('\n');
            if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) return false;
        }
        return true;
    });
    if (!written) return false;
    m_lastWrite = win::GetTickCount();
    m_dirty = false;
    return true;
}

bool QuickCheckList::ReadQuickCheckFile(const char* fileName) {
    using namespace quick_check_detail;
    if (IsEmptyText(fileName)) return false;
    const std::string host = win::HostPath(Utf8ToWide((m_folder + fileName).c_str()));
    std::FILE* file = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
    if (file == nullptr) return false;

    CriticalSectionGuard lock(m_lock);
    TextLineReader reader(file, kLineCapacity - 1);
    std::string line;
    std::list<std::string> parts;
    for (TextLineReader::Result result; (result = reader.Next(line)) != TextLineReader::Result::kEnd;) {
        if (result != TextLineReader::Result::kLine) continue;
        if (SplitString(parts, line, ",\n\r", false) != 4) continue;
        auto part = parts.begin();
        QuickCheckRecord record;
        record.path = CollapseResourceSeparators(*part++);
        record.fileTime = *part++;
        record.size = DecimalToUInt32(part->c_str());
        ++part;
        record.digest = *part;
        m_records[record.path] = std::move(record);
    }
    std::fclose(file);
    return true;
}

bool QuickCheckList::IsWriteDue() {
    CriticalSectionGuard lock(m_lock);
    return m_dirty && win::GetTickCount() - m_lastWrite > m_writeInterval;
}

bool QuickCheckList::IsDirty() {
    CriticalSectionGuard lock(m_lock);
    return m_dirty;
}

std::size_t QuickCheckList::RecordCount() {
    CriticalSectionGuard lock(m_lock);
    return m_records.size();
}

bool QuickCheckList::FindRecord(const std::string& key, QuickCheckRecord& out) {
    CriticalSectionGuard lock(m_lock);
    const auto found = m_records.find(key);
    if (found == m_records.end()) return false;
    out = found->second;
    return true;
}

std::map<std::string, QuickCheckRecord> QuickCheckList::CopyRecords() {
    CriticalSectionGuard lock(m_lock);
    return m_records;
}
