#include "client/core/crash/crash_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "client/core/crash/compat_probes.h"
#include "client/core/crash/crash_paths.h"
#include "client/core/crash/crash_state.h"
#include "platform/crash/fault_signals.h"
#include "platform/crash/host_facts.h"
#include "platform/crash/minidump_writer.h"
#include "platform/win/host_path.h"

namespace {

constexpr std::uint32_t kMaskStreamType = 0x10000;
constexpr std::uint32_t kLayerReportStreamType = 0x10004;
constexpr std::uint32_t kLayerVersionStreamType = 0x10001;
constexpr std::uint32_t kLayerMacVersionStreamType = 0x10002;
constexpr std::uint64_t kDumpTypeNormal = 0;
constexpr std::uint64_t kDumpTypeScanMemory = 0x50;

char g_minidumpHostPathBuffer[4096] = {};
char g_crashLogHostPathBuffer[4096] = {};

bool WriteAllToCrashFile(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The compatibility layer's own report and versions as user streams.
void AddCompatLayerStreams(const crashsys::FaultRecord* record) {
    if (!IsTransgaming()) return;
    if (TGDumpExceptionInfo(record, "P:\\CrashReport.txt", "P:\\TG.mdmp")) {
        std::ifstream report(win::HostPath(u"P:\\CrashReport.txt"), std::ios::binary);
        if (report) {
            const std::string content((std::istreambuf_iterator<char>(report)),
                                      std::istreambuf_iterator<char>());
            if (!content.empty()) {
                AddMinidumpStream(kLayerReportStreamType, content.data(),
                                  static_cast<std::uint32_t>(content.size()));
            } else {
                AddMinidumpStream(kLayerReportStreamType, "**CRASH RPT EMPTY***", 20);
            }
        } else {
            AddMinidumpStream(kLayerReportStreamType, "*CRSH RPT NOT FOUND*", 20);
        }
    } else {
        AddMinidumpStream(kLayerReportStreamType, "**NO CRSH RPT API***", 20);
    }
    char version[16] = {};
    if (TGGetVersion(version, sizeof(version))) AddMinidumpStream(kLayerVersionStreamType, version, 16);
    std::int32_t macVersion[3] = {};
    if (TGMACOSGetVersion(&macVersion[0], &macVersion[1], &macVersion[2])) {
        std::uint8_t bytes[12];
        for (int i = 0; i < 3; ++i) {
            const auto v = static_cast<std::uint32_t>(macVersion[i]);
            for (int k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<std::uint8_t>(v >> (8 * k));
        }
        AddMinidumpStream(kLayerMacVersionStreamType, bytes, 12);
    }
}

}  // namespace

void ReleaseReserveBlock() {
    std::free(g_reserveBlock);
    g_reserveBlock = nullptr;
}

void SaveCrashLog() {
    if (!BuildCrashLogHostPath(g_crashLogHostPathBuffer, sizeof(g_crashLogHostPathBuffer))) return;
    const int fd = ::open(g_crashLogHostPathBuffer, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    WriteAllToCrashFile(fd, g_crashText, g_crashTextLength);
    ::close(fd);
}

const char* MinidumpHostPath() { return g_minidumpHostPathBuffer; }

void WriteMinidump(const crashsys::FaultRecord* record, const crashsys::FaultRegisters* registers,
                   bool inSignalHandler) {
    if (!inSignalHandler) {
        ReleaseReserveBlock();
        g_minidumpPath = MinidumpPathFor();
    }
    if (!BuildMinidumpHostPath(g_minidumpHostPathBuffer, sizeof(g_minidumpHostPathBuffer))) return;
    const int fd = ::open(g_minidumpHostPathBuffer, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (record == nullptr) {
        ::close(fd);
        return;
    }
    if (!inSignalHandler) AddCompatLayerStreams(record);

    // The mask stream first, then every stream in ascending type order.
    std::uint8_t mask[4];
    for (int k = 0; k < 4; ++k) mask[k] = static_cast<std::uint8_t>(g_minidumpStreamMask >> (8 * k));
    crashsys::MinidumpUserStream streams[crashsys::kMaxMinidumpStreams - 4];
    std::size_t count = 0;
    streams[count++] = {kMaskStreamType, mask, 4};
    for (const auto& [type, bytes] : g_minidumpStreams) {
        if (count >= sizeof(streams) / sizeof(streams[0])) break;
        streams[count++] = {type, bytes.data(), static_cast<std::uint32_t>(bytes.size())};
    }

    crashsys::MinidumpInput input;
    input.record = record;
    input.registers = registers;
    input.threadId = record->threadId != 0 ? record->threadId : crashsys::CurrentThreadId();
    input.stackHigh = crashsys::CurrentThreadStackHigh();
    input.userStreams = streams;
    input.userStreamCount = count;
    input.timeStamp = static_cast<std::uint32_t>(crashsys::SafeUnixTime());
    input.processorCount = CrashProcessorCount();
    input.dumpType = g_fullMinidump ? kDumpTypeScanMemory : kDumpTypeNormal;
    crashsys::WriteMinidumpFile(fd, input);
    ::close(fd);
}

void AddMinidumpStream(std::uint32_t type, const void* data, std::uint32_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    g_minidumpStreams[type] = std::vector<std::uint8_t>(bytes, bytes + (bytes != nullptr ? size : 0));
    g_minidumpStreamMask |= type;
}
