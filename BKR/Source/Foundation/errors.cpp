#include "BKR/Source/Foundation/errors.h"

#include "BKR/Source/Foundation/trace.h"
#include "platform/win/time.h"

namespace Orvo {

ErrorTree::ErrorTree(std::uint64_t code, const String& description, bool group)
    : code_(code), description_(description), group_(group) {}

ErrorTree::~ErrorTree() {
    // Each record owns its next record; the chain goes from the last one back.
    delete next_;
    delete firstChild_;
}

bool ErrorTree::IsHandled() const {
    if (handled_) return true;
    return group_ && AreChildrenHandled();
}

bool ErrorTree::AreChildrenHandled() const {
    for (const ErrorTree* child = firstChild_; child != nullptr; child = child->next_) {
        if (!child->IsHandled()) return false;
    }
    return true;
}

void ErrorTree::VisitErrors(VisitFunction& visitor) {
    for (ErrorTree* child = firstChild_; child != nullptr; child = child->next_) {
        if (!child->group_) visitor.Visit(*child);
    }
}

ReportedError* ErrorTree::GetFirstError() const {
    for (ErrorTree* child = firstChild_; child != nullptr; child = child->next_) {
        if (!child->group_) return child;
    }
    return nullptr;
}

ErrorTree* ErrorTree::AddChild(std::uint64_t code, const String& description, bool group) {
    auto* child = new ErrorTree(code, description, group);
    child->parent_ = this;
    ErrorTree** link = &firstChild_;
    while (*link != nullptr) link = &(*link)->next_;
    *link = child;
    return child;
}

namespace {

const char16_t* SeverityName(std::uint8_t severity) {
    switch (severity) {
        case kSeverityWarning:
            return u"errSeverityWarning";
        case kSeverityError:
            return u"errSeverityError";
        case kSeverityOther:
            return u"errSeverityOther";
        default:
            return u"";
    }
}

const char16_t* TypeName(std::uint8_t type) {
    static const char16_t* const kNames[] = {
        u"errTypeGeneric", u"errTypeSystem", u"errTypeEngine",   u"errTypeHandle",   u"errTypeInterface",
        u"errTypeHook",    u"errTypeBKR",    u"errTypeInternal", u"errTypeExternal", u"errTypeApplication"};
    if (type < sizeof kNames / sizeof kNames[0]) return kNames[type];
    if (type == 255) return u"errTypeOther";
    return nullptr;
}

}  // namespace

String TraceErrorHandler::RecordLine(const ReportedError& error) const {
    const std::uint64_t code = error.GetCode();
    String line;
    line.Append(depth_, u'+');
    line.Append(String(u" ThreadID: "));
    line.AppendNumber(win::GetCurrentThreadId());
    line.Append(String(u" Fac: "));
    line.AppendNumber(static_cast<std::uint64_t>(ErrorFacility(code)));
    line.Append(String(u" Value: "));
    line.AppendNumber(static_cast<std::uint32_t>(ErrorValue(code)));
    line.Append(String(u" Severity: "));
    line.Append(String(SeverityName(ErrorSeverity(code))));
    line.Append(String(u" Type: "));
    if (const char16_t* name = TypeName(ErrorType(code))) {
        line.Append(String(name));
    } else {
        line.AppendNumber(static_cast<std::uint32_t>(ErrorType(code)));
    }
    const std::uint32_t ident = ErrorIdent(code);
    const char16_t letters[4] = {
        static_cast<char16_t>(ident >> 24), static_cast<char16_t>((ident >> 16) & 0xFF),
        static_cast<char16_t>((ident >> 8) & 0xFF), static_cast<char16_t>(ident & 0xFF)};
    if (letters[0] != 0 && letters[1] != 0 && letters[2] != 0 && letters[3] != 0) {
        line.Append(String(u" Ident: '"));
        line.Append(letters, 4);
        line.Append(u'\'');
    } else {
        line.Append(String(u" Ident: "));
        line.AppendNumber(ident);
    }
    line.Append(String(u" Handled: "));
    line.Append(String(error.IsHandled() ? u"true" : u"false"));
    line.Append(String(u" Description: "));
    line.Append(error.GetDescription());
    return line;
}

void TraceErrorHandler::WriteRecord(ReportedError& error) {
    Trace(RecordLine(error), true);
    ++depth_;
    error.VisitErrors(*this);
    --depth_;
    error.SetHandled();
}

void TraceErrorHandler::Handle(ReportedError& error) {
    Trace(String(u"-------------------Begin----------------------"), true);
    WriteRecord(error);
    Trace(String(u"--------------------End----------------------"), true);
}

void TraceErrorHandler::Visit(ReportedError& error) { WriteRecord(error); }

ErrorRoot::ErrorRoot() : root_(new ErrorTree()), current_(root_) {}

ErrorRoot::~ErrorRoot() { delete root_; }

void ErrorRoot::Visit(ReportedError& error) {
    for (ErrorHandler* handler : handlers_) handler->Handle(error);
}

}  // namespace Orvo
