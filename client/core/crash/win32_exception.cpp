#include "client/core/crash/win32_exception.h"

namespace {

struct ExceptionNameEntry {
    std::uint32_t code;
    const char* name;
};

constexpr ExceptionNameEntry kExceptionNames[] = {
    {0xC0000005u, "Access violation"},      {0xC000008Eu, "Division by zero"},
    {0xC0000094u, "Division by zero"},      {0xC00000FDu, "Stack Overflow"},
    {0xC000001Du, "Illegal Instruction"},   {0xC000008Cu, "Array Bounds Exceeded"},
    {0x80000002u, "Datatype Misalignment"},
};

}  // namespace

const char* ExceptionName(std::uint32_t code, const char* fallback) {
    for (const ExceptionNameEntry& entry : kExceptionNames) {
        if (entry.code == code) return entry.name;
    }
    return fallback;
}

win32_exception::win32_exception(const crashsys::FaultRecord& faultRecord,
                                 const crashsys::FaultRegisters& registers)
    : name(ExceptionName(faultRecord.code, "Win32 exception")),
      address(faultRecord.address),
      code(faultRecord.code),
      context(registers),
      record(faultRecord) {}
