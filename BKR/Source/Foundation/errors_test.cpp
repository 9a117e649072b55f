#include "BKR/Source/Foundation/errors.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "BKR/Source/Foundation/foundation_testutil.h"
#include "BKR/Source/Foundation/trace.h"
#include "platform/win/time.h"

namespace Orvo {
namespace {

std::string Narrow(const String& text) {
    const std::u16string units = test::Units(text);
    return std::string(units.begin(), units.end());
}

class CountingVisitor : public VisitFunction {
public:
    void Visit(ReportedError&) override { ++visits; }
    int visits = 0;
};

TEST(ErrorTreeTest, GroupsFollowTheirChildren) {
    ErrorTree group;
    EXPECT_TRUE(group.IsHandled());  // a group without children
    EXPECT_EQ(group.GetCode(), kRootErrorCode);
    ErrorTree* inner = group.AddChild(kRootErrorCode, String(), true);
    ErrorTree* leaf = inner->AddChild(MakeErrorCode(1, 0, 5, 2), String(u"leaf"), false);
    EXPECT_FALSE(group.HasErrors());  // only a group below
    EXPECT_EQ(group.GetFirstError(), nullptr);
    CountingVisitor visitor;
    group.VisitErrors(visitor);
    EXPECT_EQ(visitor.visits, 0);
    EXPECT_FALSE(group.IsHandled());  // the leaf is not handled yet
    EXPECT_TRUE(inner->HasParent());
    leaf->SetHandled();
    EXPECT_TRUE(group.IsHandled());
    ErrorTree* second = group.AddChild(MakeErrorCode(1, 0, 5, 3), String(u"second"), false);
    EXPECT_TRUE(inner->HasNext());
    EXPECT_EQ(group.GetFirstError(), second);
    EXPECT_FALSE(second->HasSibling());
}

TEST(TraceErrorHandlerTest, RootRecordBetweenTheRulers) {
    TraceHook::Instance()->SetFlags(kTraceMemory);
    TraceHook::Instance()->ClearMemoryText();
    ErrorRoot root;
    root.TraceHandler().Handle(root.Root());
    const std::string text = Narrow(TraceHook::Instance()->MemoryText());
    TraceHook::Instance()->SetFlags(1);
    // A fresh root is a group without children, so it counts as handled.
    const std::string record = " ThreadID: " + std::to_string(win::GetCurrentThreadId()) +
                               " Fac: 30064775784 Value: 1 Severity: errSeverityError Type: errTypeInternal"
                               " Ident: 4712 Handled: true Description: ";
    const std::regex expected(R"(Elapsed\(\d+\) -------------------Begin----------------------\r\n)"
                              R"(Elapsed\(\d+\) )" +
                              std::regex_replace(record, std::regex(R"([()])"), R"(\$&)") +
                              R"(\r\nElapsed\(\d+\) --------------------End----------------------\r\n)");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST(TraceErrorHandlerTest, RecordFields) {
    TraceErrorHandler handler;
    struct Case {
        std::uint64_t code;
        const char* part;
    };
    for (const Case& c :
         {Case{MakeErrorCode(1, 6, 0x41424344, 9), " Ident: 'ABCD' "},
          Case{MakeErrorCode(7, 0, 1, 0), " Severity:  Type: errTypeGeneric "},
          Case{MakeErrorCode(0, 200, 1, 0), " Type: 200 Ident: 1 "},
          Case{MakeErrorCode(255, 255, 0, 0), " Severity: errSeverityOther Type: errTypeOther "}}) {
        ErrorTree record(c.code, String(u"text"), false);
        const std::string line = Narrow(handler.RecordLine(record));
        EXPECT_NE(line.find(c.part), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with(" Handled: false Description: text")) << line;
    }
}

TEST(TraceErrorHandlerTest, NestedErrorsAreWrittenDeeperAndHandled) {
    TraceHook::Instance()->SetFlags(kTraceMemory);
    TraceHook::Instance()->ClearMemoryText();
    ErrorTree top(MakeErrorCode(1, 0, 1, 1), String(u"top"), false);
    ErrorTree* child = top.AddChild(MakeErrorCode(1, 0, 1, 2), String(u"child"), false);
    ErrorTree* grandchild = child->AddChild(MakeErrorCode(1, 0, 1, 3), String(u"grandchild"), false);
    top.AddChild(kRootErrorCode, String(u"group"), true);
    TraceErrorHandler handler;
    handler.Handle(top);
    const std::string text = Narrow(TraceHook::Instance()->MemoryText());
    TraceHook::Instance()->SetFlags(1);
    EXPECT_NE(text.find(") + ThreadID"), std::string::npos);
    EXPECT_NE(text.find(") ++ ThreadID"), std::string::npos);
    EXPECT_EQ(text.find("group"), std::string::npos);
    EXPECT_TRUE(top.IsHandled());
    EXPECT_TRUE(child->IsHandled());
    EXPECT_TRUE(grandchild->IsHandled());
}

class RecordingHandler : public ErrorHandler {
public:
    void Handle(ReportedError& error) override { codes.push_back(error.GetCode()); }
    std::vector<std::uint64_t> codes;
};

TEST(ErrorRootTest, VisitOffersTheRecordToEveryHandler) {
    ErrorRoot root;
    RecordingHandler first, second;
    root.Handlers().push_back(&first);
    root.Handlers().push_back(&second);
    EXPECT_EQ(root.Current(), &root.Root());
    root.Visit(root.Root());
    EXPECT_EQ(first.codes, std::vector<std::uint64_t>{kRootErrorCode});
    EXPECT_EQ(second.codes, std::vector<std::uint64_t>{kRootErrorCode});
}

}  // namespace
}  // namespace Orvo
