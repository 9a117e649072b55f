#pragma once
// The download thread's last check before it writes a fetched body: the disk
// must keep more than 5 MiB free beyond the body. When it would not, the
// thread stops downloading for good and tells the user, the render, camera
// and network interfaces through the out-of-disk notices.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "resources/front/out_of_disk_space.h"

// The room kept free beyond the body of a download (5 MiB).
inline constexpr std::uint64_t kDownloadDiskReserve = 5242880;

// Which line the check logs when it fails: a body saved as a loose file from
// the patch server, or a body added from the content server.
enum class OutOfDiskSpaceLine { SaveFile, AddFile };

// Bytes free for the client's files; 0 when the disk cannot be asked.
using FreeDiskSpaceQuery = std::function<std::uint64_t()>;

// True when the free space is greater than size + 5 MiB (summed in 64 bits,
// so sizes near 4 GiB do not wrap). Otherwise logs (level 5) "Out of disk
// space, can not save file '<name>' of size <size>" (or "can not add file"),
// sets the stop flag, queues the out-of-disk notices through `queue` (when
// one is given) and returns false. A free-space query that fails answers 0
// and so counts as no space.
bool CheckDiskSpaceForDownload(const std::string& fileName, std::uint32_t size, OutOfDiskSpaceLine line,
                               std::atomic<bool>& stopFlag, const MainThreadQueueFunction& queue,
                               const FreeDiskSpaceQuery& freeSpace);

// The same with the free space of the working folder's disk.
bool CheckDiskSpaceForDownload(const std::string& fileName, std::uint32_t size, OutOfDiskSpaceLine line,
                               std::atomic<bool>& stopFlag, const MainThreadQueueFunction& queue);
