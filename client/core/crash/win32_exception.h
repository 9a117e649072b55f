#pragma once
// The language exception a processor fault becomes, and the table of the
// fault names the crash report uses.
#include <cstdint>
#include <exception>

#include "platform/crash/fault_context.h"

class win32_exception : public std::exception {
public:
    win32_exception() = default;
    // Name from the exception-name table (default "Win32 exception").
    win32_exception(const crashsys::FaultRecord& record, const crashsys::FaultRegisters& context);

    const char* what() const noexcept override { return name; }

    const char* name = "Win32 exception";
    std::uint64_t address = 0;
    std::uint32_t code = 0;
    // Copies taken at the fault, so a handler can report after unwinding.
    crashsys::FaultRegisters context;
    crashsys::FaultRecord record;
};

// The name of an exception code: "Access violation", "Division by zero"
// (floating-point and integer), "Stack Overflow", "Illegal Instruction",
// "Array Bounds Exceeded", "Datatype Misalignment"; `fallback` for any other.
const char* ExceptionName(std::uint32_t code, const char* fallback);
