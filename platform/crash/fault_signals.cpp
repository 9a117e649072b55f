#include "platform/crash/fault_signals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/crash/fault_registers_from_ucontext.h"

namespace crashsys {

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kFaultSignalCount = sizeof(kFaultSignals) / sizeof(kFaultSignals[0]);

std::atomic<FaultHandler> g_faultHandler{nullptr};
std::atomic<bool> g_faultHandlersInstalled{false};
struct sigaction g_previousActions[kFaultSignalCount];

// Thread id of the crash path's owner; 0 while nobody owns it.
std::atomic<std::uint32_t> g_crashOwner{0};
std::atomic<int> g_firstSignal{0};

// The first thread's reserve stack: static, so it exists whatever the heap does.
alignas(64) unsigned char g_reserveStack[kReserveStackBytes];
std::atomic<bool> g_reserveStackTaken{false};

// How far below the lowest stack address a fault still counts as an overflow
// (the guard area), and how far below the stack pointer.
constexpr std::uint64_t kGuardReach = 1u << 20;
constexpr std::uint64_t kBelowStackPointerReach = 1u << 16;

struct ThreadFaultState {
    bool prepared = false;
    bool reserveStack = false;  // this thread holds the static reserve stack
    void* ownStack = nullptr;   // mapped for threads other than the first
    std::uint64_t stackLow = 0;
    std::uint64_t stackHigh = 0;

    ~ThreadFaultState() {
        if (ownStack == nullptr && !reserveStack) return;
        // Off before the memory goes, so that nothing (a late signal, or the
        // thread-exit code of a runtime that frees what it finds there) uses
        // the stack after this thread.
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        if (ownStack != nullptr) ::munmap(ownStack, kReserveStackBytes);
        // The static stack goes back to the next thread that prepares, so a
        // short-lived first thread does not leave the others without it.
        if (reserveStack) g_reserveStackTaken.store(false);
    }
};

thread_local ThreadFaultState t_faultState;

[[noreturn]] void WaitForProcessEnd() {
    for (;;) ::pause();
}

void OnFaultSignal(int signal, siginfo_t* info, void* ucontext) {
    const std::uint32_t self = CurrentThreadId();
    std::uint32_t expected = 0;
    if (!g_crashOwner.compare_exchange_strong(expected, self)) {
        if (expected == self) {
            // A fault inside the crash path: the report stays as far as it got.
            const int first = g_firstSignal.load();
            EndProcessAfterFault(first != 0 ? first : signal);
        }
        WaitForProcessEnd();
    }
    g_firstSignal.store(signal);

    FaultRegisters registers;
    RegistersFromUcontext(ucontext, registers);
    FaultRecord record;
    record.signal = signal;
    record.signalCode = info != nullptr ? info->si_code : 0;
    record.dataAddress = info != nullptr ? reinterpret_cast<std::uint64_t>(info->si_addr) : 0;
    record.address = registers.rip;
    record.threadId = self;
    record.code = CodeForSignal(signal, record.signalCode, record.dataAddress, registers.rsp);

    FaultHandler handler = g_faultHandler.load();
    if (handler != nullptr) handler(record, registers);
    EndProcessAfterFault(signal);
}

}  // namespace

bool InstallFaultHandlers(FaultHandler handler) {
    g_faultHandler.store(handler);
    if (g_faultHandlersInstalled.load()) return true;
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = &OnFaultSignal;
    // SA_NODEFER: a fault inside the handler enters it again and is ended there.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kFaultSignalCount; ++i) {
        if (::sigaction(kFaultSignals[i], &action, &g_previousActions[i]) != 0) {
            for (int j = 0; j < i; ++j) ::sigaction(kFaultSignals[j], &g_previousActions[j], nullptr);
            return false;
        }
    }
    g_faultHandlersInstalled.store(true);
    return true;
}

void RemoveFaultHandlers() {
    if (!g_faultHandlersInstalled.exchange(false)) return;
    for (int i = 0; i < kFaultSignalCount; ++i) ::sigaction(kFaultSignals[i], &g_previousActions[i], nullptr);
}

bool FaultHandlersInstalled() { return g_faultHandlersInstalled.load(); }

bool PrepareThreadForFaults() {
    ThreadFaultState& state = t_faultState;
    if (state.prepared) return true;

    void* stackMemory = nullptr;
    bool ownStack = false;
    bool expected = false;
    if (g_reserveStackTaken.compare_exchange_strong(expected, true)) {
        stackMemory = g_reserveStack;
    } else {
        stackMemory =
            ::mmap(nullptr, kReserveStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (stackMemory == MAP_FAILED) return false;
        ownStack = true;
    }
    stack_t alt{};
    alt.ss_sp = stackMemory;
    alt.ss_size = kReserveStackBytes;
    alt.ss_flags = 0;
    if (::sigaltstack(&alt, nullptr) != 0) {
        if (ownStack) ::munmap(stackMemory, kReserveStackBytes);
        return false;
    }
    if (ownStack) {
        state.ownStack = stackMemory;
    } else {
        state.reserveStack = true;
    }

    pthread_attr_t attributes;
    if (::pthread_getattr_np(::pthread_self(), &attributes) == 0) {
        void* low = nullptr;
        std::size_t size = 0;
        if (::pthread_attr_getstack(&attributes, &low, &size) == 0) {
            state.stackLow = reinterpret_cast<std::uint64_t>(low);
            state.stackHigh = state.stackLow + size;
        }
        ::pthread_attr_destroy(&attributes);
    }
    state.prepared = true;
    return true;
}

std::uint64_t CurrentThreadStackHigh() { return t_faultState.stackHigh; }

bool ClaimCrashPath() {
    const std::uint32_t self = CurrentThreadId();
    std::uint32_t expected = 0;
    if (g_crashOwner.compare_exchange_strong(expected, self)) return true;
    if (expected == self) return false;
    WaitForProcessEnd();
}

bool CrashPathClaimed() { return g_crashOwner.load() != 0; }

void EndProcessAfterFault(int signal) { ::_exit(ExitStatusForSignal(signal)); }

void RaiseWithDefaultAction(int signal) {
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(signal);
    EndProcessAfterFault(signal);
}

std::uint32_t CodeForSignal(int signal, int signalCode, std::uint64_t dataAddress,
                            std::uint64_t stackPointer) {
    switch (signal) {
        case SIGSEGV: {
            const ThreadFaultState& state = t_faultState;
            const bool belowStack = state.stackLow != 0 && dataAddress < state.stackLow + 4096 &&
                                    dataAddress + kGuardReach >= state.stackLow;
            const bool belowStackPointer = stackPointer != 0 && dataAddress <= stackPointer + 256 &&
                                           dataAddress + kBelowStackPointerReach >= stackPointer;
            return (belowStack || belowStackPointer) ? kCodeStackOverflow : kCodeAccessViolation;
        }
        case SIGFPE:
            switch (signalCode) {
                case FPE_INTDIV:
                    return kCodeIntegerDivideByZero;
                case FPE_INTOVF:
                    return 0xC0000095u;  // integer overflow
                case FPE_FLTOVF:
                    return 0xC0000091u;  // floating-point overflow
                case FPE_FLTUND:
                    return 0xC0000093u;  // floating-point underflow
                case FPE_FLTRES:
                    return 0xC000008Fu;  // inexact result
                case FPE_FLTINV:
                    return 0xC0000090u;  // invalid operation
                default:
                    return kCodeFloatDivideByZero;
            }
        case SIGILL:
            return kCodeIllegalInstruction;
        case SIGBUS:
            return signalCode == BUS_ADRALN ? kCodeDatatypeMisalignment : kCodeAccessViolation;
        case SIGTRAP:
            return kCodeBreakpoint;
        default:
            return kCodeFatalAppExit;
    }
}

}  // namespace crashsys
