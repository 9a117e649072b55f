#include "platform/crash/minidump_writer.h"

#include <errno.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace crashsys {

namespace {

// Little-endian field writer over a caller's buffer.
class MinidumpBytes {
public:
    MinidumpBytes(unsigned char* data, std::size_t capacity) : m_data(data), m_capacity(capacity) {
        for (std::size_t i = 0; i < capacity; ++i) m_data[i] = 0;
    }
    void U8(std::size_t at, std::uint8_t v) { Put(at, v, 1); }
    void U16(std::size_t at, std::uint16_t v) { Put(at, v, 2); }
    void U32(std::size_t at, std::uint32_t v) { Put(at, v, 4); }
    void U64(std::size_t at, std::uint64_t v) { Put(at, v, 8); }
    const unsigned char* Data() const { return m_data; }

private:
    void Put(std::size_t at, std::uint64_t v, std::size_t n) {
        if (at + n > m_capacity) return;
        for (std::size_t i = 0; i < n; ++i) m_data[at + i] = static_cast<unsigned char>(v >> (8 * i));
    }
    unsigned char* m_data;
    std::size_t m_capacity;
};

class MinidumpFile {
public:
    explicit MinidumpFile(int fd) : m_fd(fd) {}

    bool Write(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        while (size > 0) {
            const ssize_t n = ::write(m_fd, p, size);
            if (n < 0) {
                if (errno == EINTR) continue;
                m_failed = true;
                return false;
            }
            p += n;
            size -= static_cast<std::size_t>(n);
            m_offset += static_cast<std::uint32_t>(n);
        }
        return true;
    }

    // Memory of this process that may not be readable: write() reports EFAULT
    // instead of faulting, and unreadable pages are written as zeros so the
    // sizes recorded in the directory stay true. The write goes through the
    // raw system call: the address sanitizer's write() checks the bytes as if
    // the program used them and stops at the stack's guard areas.
    void WriteMemory(std::uint64_t address, std::uint32_t size) {
        static const unsigned char kZeros[4096] = {};
        while (size > 0) {
            std::uint32_t chunk = 4096 - static_cast<std::uint32_t>(address & 4095);
            if (chunk > size) chunk = size;
            const ssize_t n = ::syscall(SYS_write, m_fd, reinterpret_cast<const void*>(address), chunk);
            if (n > 0) {
                m_offset += static_cast<std::uint32_t>(n);
                address += static_cast<std::uint64_t>(n);
                size -= static_cast<std::uint32_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (!Write(kZeros, chunk)) return;
            address += chunk;
            size -= chunk;
        }
    }

    void Align(std::uint32_t to) {
        static const unsigned char kPad[16] = {};
        const std::uint32_t rest = m_offset % to;
        if (rest != 0) Write(kPad, to - rest);
    }

    bool Rewind() { return ::lseek(m_fd, 0, SEEK_SET) == 0; }
    std::uint32_t Offset() const { return m_offset; }
    bool Failed() const { return m_failed; }

private:
    int m_fd;
    std::uint32_t m_offset = 0;
    bool m_failed = false;
};

struct MinidumpDirectoryEntry {
    std::uint32_t type;
    std::uint32_t size;
    std::uint32_t rva;
};

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kSystemInfoSize = 56;
constexpr std::size_t kExceptionStreamSize = 168;
constexpr std::size_t kThreadSize = 48;
constexpr std::uint32_t kStackCaptureBytes = 32768;
constexpr std::uint16_t kArchitectureAmd64 = 9;
constexpr std::uint32_t kPlatformLinux = 0x8201;         // the platform id other Linux dump writers use
constexpr std::uint32_t kContextAmd64Full = 0x00100007;  // control, integer, segments

void FillContext(MinidumpBytes& c, const FaultRegisters& r) {
    c.U32(48, kContextAmd64Full);
    c.U16(56, r.cs);
    c.U16(58, r.ds);
    c.U16(60, r.es);
    c.U16(62, r.fs);
    c.U16(64, r.gs);
    c.U16(66, r.ss);
    c.U32(68, static_cast<std::uint32_t>(r.eflags));
    c.U64(120, r.rax);
    c.U64(128, r.rcx);
    c.U64(136, r.rdx);
    c.U64(144, r.rbx);
    c.U64(152, r.rsp);
    c.U64(160, r.rbp);
    c.U64(168, r.rsi);
    c.U64(176, r.rdi);
    c.U64(184, r.r8);
    c.U64(192, r.r9);
    c.U64(200, r.r10);
    c.U64(208, r.r11);
    c.U64(216, r.r12);
    c.U64(224, r.r13);
    c.U64(232, r.r14);
    c.U64(240, r.r15);
    c.U64(248, r.rip);
}

}  // namespace

bool WriteMinidumpFile(int fd, const MinidumpInput& input) {
    MinidumpFile file(fd);
    MinidumpDirectoryEntry directory[kMaxMinidumpStreams];
    std::size_t streams = 0;

    unsigned char header[kHeaderSize] = {};  // placeholder, written last
    file.Write(header, kHeaderSize);

    // System information with an empty service-pack string.
    {
        file.Align(8);
        const std::uint32_t stringRva = file.Offset();
        const unsigned char emptyString[6] = {0, 0, 0, 0, 0, 0};
        file.Write(emptyString, sizeof(emptyString));
        file.Align(8);
        unsigned char info[kSystemInfoSize];
        MinidumpBytes b(info, kSystemInfoSize);
        b.U16(0, kArchitectureAmd64);
        b.U8(6, static_cast<std::uint8_t>(input.processorCount > 255 ? 255 : input.processorCount));
        b.U8(7, 1);  // workstation
        b.U32(20, kPlatformLinux);
        b.U32(24, stringRva);
        directory[streams++] = {kSystemInfoStream, static_cast<std::uint32_t>(kSystemInfoSize),
                                file.Offset()};
        file.Write(info, kSystemInfoSize);
    }

    std::uint32_t contextRva = 0;
    if (input.registers != nullptr) {
        file.Align(16);
        contextRva = file.Offset();
        unsigned char context[kAmd64ContextSize];
        MinidumpBytes c(context, kAmd64ContextSize);
        FillContext(c, *input.registers);
        file.Write(context, kAmd64ContextSize);

        // The stack from the stack pointer upwards.
        const std::uint64_t stackStart = input.registers->rsp;
        std::uint32_t stackSize = kStackCaptureBytes;
        if (input.stackHigh > stackStart && input.stackHigh - stackStart < stackSize) {
            stackSize = static_cast<std::uint32_t>(input.stackHigh - stackStart);
        }
        if (stackStart == 0) stackSize = 0;
        file.Align(16);
        const std::uint32_t stackRva = file.Offset();
        file.WriteMemory(stackStart, stackSize);

        file.Align(8);
        unsigned char threads[4 + kThreadSize];
        MinidumpBytes t(threads, sizeof(threads));
        t.U32(0, 1);
        t.U32(4, input.threadId);
        t.U64(4 + 24, stackStart);
        t.U32(4 + 32, stackSize);
        t.U32(4 + 36, stackRva);
        t.U32(4 + 40, kAmd64ContextSize);
        t.U32(4 + 44, contextRva);
        directory[streams++] = {kThreadListStream, static_cast<std::uint32_t>(sizeof(threads)),
                                file.Offset()};
        file.Write(threads, sizeof(threads));
    }

    if (input.record != nullptr) {
        file.Align(8);
        unsigned char exception[kExceptionStreamSize];
        MinidumpBytes e(exception, kExceptionStreamSize);
        e.U32(0, input.threadId);
        e.U32(8, input.record->code);
        e.U64(24, input.record->address);
        if (input.record->code == kCodeAccessViolation || input.record->code == kCodeStackOverflow) {
            // As for access violations: read (0) / write (1) flag, then the address.
            e.U32(32, 2);
            e.U64(40 + 8, input.record->dataAddress);
        }
        e.U32(160, input.registers != nullptr ? kAmd64ContextSize : 0);
        e.U32(164, contextRva);
        directory[streams++] = {kExceptionStream, static_cast<std::uint32_t>(kExceptionStreamSize),
                                file.Offset()};
        file.Write(exception, kExceptionStreamSize);
    }

    for (std::size_t i = 0; i < input.userStreamCount && streams < kMaxMinidumpStreams; ++i) {
        const MinidumpUserStream& s = input.userStreams[i];
        file.Align(8);
        directory[streams++] = {s.type, s.size, file.Offset()};
        if (s.size > 0 && s.data != nullptr) file.Write(s.data, s.size);
    }

    file.Align(8);
    const std::uint32_t directoryRva = file.Offset();
    for (std::size_t i = 0; i < streams; ++i) {
        unsigned char entry[12];
        MinidumpBytes d(entry, sizeof(entry));
        d.U32(0, directory[i].type);
        d.U32(4, directory[i].size);
        d.U32(8, directory[i].rva);
        file.Write(entry, sizeof(entry));
    }

    MinidumpBytes h(header, kHeaderSize);
    h.U32(0, kMinidumpSignature);
    h.U32(4, kMinidumpVersion);
    h.U32(8, static_cast<std::uint32_t>(streams));
    h.U32(12, directoryRva);
    h.U32(20, input.timeStamp);
    h.U64(24, input.dumpType);
    if (!file.Rewind()) return false;
    MinidumpFile headerFile(fd);
    headerFile.Write(header, kHeaderSize);
    return !file.Failed() && !headerFile.Failed();
}

}  // namespace crashsys
