#include "resources/download/disk_space_check.h"

#include "client/core/log/logger.h"
#include "client/core/util/system_queries.h"

namespace disk_space_check_detail {

constexpr std::int32_t kOutOfDiskSpaceLogLevel = 5;

const char16_t* OutOfDiskSpaceFormat(OutOfDiskSpaceLine line) {
    return line == OutOfDiskSpaceLine::AddFile ? u"Out of disk space, can not add file '%S' of size %u"
                                               : u"Out of disk space, can not save file '%S' of size %u";
}

}  // namespace disk_space_check_detail

bool CheckDiskSpaceForDownload(const std::string& fileName, std::uint32_t size, OutOfDiskSpaceLine line,
                               std::atomic<bool>& stopFlag, const MainThreadQueueFunction& queue,
                               const FreeDiskSpaceQuery& freeSpace) {
    using namespace disk_space_check_detail;
    const std::uint64_t available = freeSpace ? freeSpace() : 0;
    if (available > static_cast<std::uint64_t>(size) + kDownloadDiskReserve) return true;

    Logger::Get()->LogChannel(kOutOfDiskSpaceLogLevel, kLogChannelResource, OutOfDiskSpaceFormat(line),
                              fileName.c_str(), static_cast<unsigned>(size));
    stopFlag.store(true);
    if (queue) QueueOutOfDiskSpaceRecords(queue);
    return false;
}

bool CheckDiskSpaceForDownload(const std::string& fileName, std::uint32_t size, OutOfDiskSpaceLine line,
                               std::atomic<bool>& stopFlag, const MainThreadQueueFunction& queue) {
    return CheckDiskSpaceForDownload(fileName, size, line, stopFlag, queue, FreeDiskBytes);
}
