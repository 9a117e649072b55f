#pragma once
// Per-thread records of reported errors, and the handler that prints them to
// the trace. Each Thread owns one ErrorRoot; the library itself creates only
// the root record.
#include <cstdint>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/string.h"

namespace Orvo {

// Error codes: severity (bits 56-63), type (48-55), ident (16-47), value (0-15).
// Type and ident together are the facility.
inline constexpr std::uint8_t kSeverityWarning = 0;
inline constexpr std::uint8_t kSeverityError = 1;
inline constexpr std::uint8_t kSeverityOther = 255;
inline constexpr std::uint8_t kErrorTypeInternal = 7;

constexpr std::uint64_t MakeErrorCode(std::uint8_t severity, std::uint8_t type, std::uint32_t ident,
                                      std::uint16_t value) {
    return (std::uint64_t{severity} << 56) | (std::uint64_t{type} << 48) | (std::uint64_t{ident} << 16) |
           value;
}
constexpr std::uint8_t ErrorSeverity(std::uint64_t code) { return static_cast<std::uint8_t>(code >> 56); }
constexpr std::uint8_t ErrorType(std::uint64_t code) { return static_cast<std::uint8_t>(code >> 48); }
constexpr std::uint32_t ErrorIdent(std::uint64_t code) { return static_cast<std::uint32_t>(code >> 16); }
constexpr std::uint16_t ErrorValue(std::uint64_t code) { return static_cast<std::uint16_t>(code); }
constexpr std::uint64_t ErrorFacility(std::uint64_t code) { return (code >> 16) & 0xFFFFFFFFFFull; }

// The code of every root record: an internal error 1 of ident 4712.
inline constexpr std::uint64_t kRootErrorCode = MakeErrorCode(kSeverityError, kErrorTypeInternal, 4712, 1);

class ReportedError;

class VisitFunction {
public:
    virtual ~VisitFunction() = default;
    virtual void Visit(ReportedError& error) = 0;
};

class ErrorHandler {
public:
    virtual ~ErrorHandler() = default;
    virtual void Handle(ReportedError& error) = 0;
};

class ReportedError {
public:
    virtual ~ReportedError() = default;
    virtual std::uint64_t GetCode() const = 0;
    virtual const String& GetDescription() const = 0;
    virtual bool IsHandled() const = 0;
    virtual bool AreChildrenHandled() const = 0;
    virtual void SetHandled() = 0;
    // Visits each child that is an error (not a group), in order.
    virtual void VisitErrors(VisitFunction& visitor) = 0;
    virtual bool HasErrors() const = 0;
    virtual bool HasParent() const = 0;
    virtual bool HasNext() const = 0;
    virtual bool HasSibling() const = 0;
    virtual ReportedError* GetFirstError() const = 0;
    virtual ReportedError* GetParent() const = 0;
    virtual ReportedError* GetNext() const = 0;
    virtual ReportedError* GetSibling() const = 0;
};

// A record with its children (first child, then the next links). A group
// record only collects others: its handled state follows its children.
class ErrorTree : public ReportedError {
public:
    ErrorTree() = default;
    ErrorTree(std::uint64_t code, const String& description, bool group);
    ~ErrorTree() override;
    ErrorTree(const ErrorTree&) = delete;
    ErrorTree& operator=(const ErrorTree&) = delete;

    std::uint64_t GetCode() const override { return code_; }
    const String& GetDescription() const override { return description_; }
    bool IsHandled() const override;
    bool AreChildrenHandled() const override;
    void SetHandled() override { handled_ = true; }
    void VisitErrors(VisitFunction& visitor) override;
    bool HasErrors() const override { return GetFirstError() != nullptr; }
    bool HasParent() const override { return parent_ != nullptr; }
    bool HasNext() const override { return next_ != nullptr; }
    bool HasSibling() const override { return sibling_ != nullptr; }
    ReportedError* GetFirstError() const override;
    ReportedError* GetParent() const override { return parent_; }
    ReportedError* GetNext() const override { return next_; }
    ReportedError* GetSibling() const override { return sibling_; }

    // Appends an owned child record at the end of the chain (the library
    // itself adds none; embedding programs and tests do).
    ErrorTree* AddChild(std::uint64_t code, const String& description, bool group);
    bool IsGroup() const { return group_; }

private:
    ErrorTree* parent_ = nullptr;
    ErrorTree* firstChild_ = nullptr;
    ErrorTree* next_ = nullptr;
    ReportedError* sibling_ = nullptr;
    std::uint64_t code_ = kRootErrorCode;
    String description_;
    bool handled_ = false;
    bool group_ = true;
};

// Writes records as trace lines: the record, then its nested errors one "+" deeper.
class TraceErrorHandler : public ErrorHandler, public VisitFunction {
public:
    // Between the "Begin" and "End" rulers.
    void Handle(ReportedError& error) override;
    // Without rulers.
    void Visit(ReportedError& error) override;
    // The text of one record line at the current depth.
    String RecordLine(const ReportedError& error) const;

private:
    void WriteRecord(ReportedError& error);

    std::uint32_t depth_ = 0;
};

class ErrorRoot : public VisitFunction {
public:
    ErrorRoot();
    ~ErrorRoot() override;
    ErrorRoot(const ErrorRoot&) = delete;
    ErrorRoot& operator=(const ErrorRoot&) = delete;

    // Offers the record to every handler, in list order.
    void Visit(ReportedError& error) override;

    ErrorTree& Root() { return *root_; }
    ReportedError* Current() { return current_; }
    BasicList<ErrorHandler*>& Handlers() { return handlers_; }
    TraceErrorHandler& TraceHandler() { return traceHandler_; }

private:
    ErrorTree* root_;
    ReportedError* current_;
    BasicList<ErrorHandler*> handlers_;
    TraceErrorHandler traceHandler_;
};

}  // namespace Orvo
