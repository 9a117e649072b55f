#include "client/core/util/undo_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Appends its name when run and records its inverse (named "~name").
class NamedCommand : public UndoCommand {
public:
    NamedCommand(UndoHistory& history, std::vector<std::string>& ran, std::string name, bool groupStart,
                 bool succeeds = true)
        : m_history(history), m_ran(ran), m_name(std::move(name)), m_succeeds(succeeds) {
        m_groupStart = groupStart;
    }

    bool Execute() override {
        if (!m_succeeds) return false;
        m_ran.push_back(m_name);
        const std::string inverse = m_name[0] == '~' ? m_name.substr(1) : "~" + m_name;
        m_history.Record(new NamedCommand(m_history, m_ran, inverse, m_groupStart));
        return true;
    }

private:
    UndoHistory& m_history;
    std::vector<std::string>& m_ran;
    std::string m_name;
    bool m_succeeds;
};

TEST(UndoHistory, UndoRunsTheWholeGroupNewestFirstThenNothing) {
    UndoHistory history;
    std::vector<std::string> ran;
    history.Record(new NamedCommand(history, ran, "A", true));
    history.Record(new NamedCommand(history, ran, "B", false));
    history.Record(new NamedCommand(history, ran, "C", false));
    history.Undo();
    EXPECT_EQ(ran, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(history.UndoCount(), 0u);
    EXPECT_EQ(history.RedoCount(), 3u);
    history.Undo();
    EXPECT_EQ(ran.size(), 3u);

    history.Redo();  // the newest undone: A's inverse
    EXPECT_EQ(ran.back(), "~A");
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_EQ(history.RedoCount(), 2u);

    history.Record(new NamedCommand(history, ran, "D", true));  // a new edit drops the redo stack
    EXPECT_EQ(history.RedoCount(), 0u);
    EXPECT_EQ(history.GetState(), UndoHistory::kIdle);
}

TEST(UndoHistory, AFailingCommandStopsUndoAndStaysRecorded) {
    UndoHistory history;
    std::vector<std::string> ran;
    history.Record(new NamedCommand(history, ran, "A", true));
    history.Record(new NamedCommand(history, ran, "B", false, false));
    history.Record(new NamedCommand(history, ran, "C", false));
    history.Undo();
    EXPECT_EQ(ran, (std::vector<std::string>{"C"}));
    EXPECT_EQ(history.UndoCount(), 2u);
}

TEST(UndoHistory, GroupStartNextFalseJoinsCommandsToTheOpenGroup) {
    UndoHistory history;
    std::vector<std::string> ran;
    history.Record(new NamedCommand(history, ran, "A", true));
    history.m_groupStartNext = false;
    history.Record(new NamedCommand(history, ran, "B", true));  // flagged as not starting a group
    history.Undo();
    EXPECT_EQ(ran, (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(history.m_groupStartNext);
}

TEST(UndoHistory, ClearEmptiesTheNamedStacks) {
    UndoHistory history;
    std::vector<std::string> ran;
    history.Record(new NamedCommand(history, ran, "A", true));
    history.Record(new NamedCommand(history, ran, "B", true));
    history.Undo();
    ASSERT_EQ(history.UndoCount(), 1u);
    ASSERT_EQ(history.RedoCount(), 1u);
    history.Clear(UndoHistory::kClearRedo);
    EXPECT_EQ(history.RedoCount(), 0u);
    EXPECT_EQ(history.UndoCount(), 1u);
    history.Clear(UndoHistory::kClearBoth);
    EXPECT_EQ(history.UndoCount(), 0u);
}

}  // namespace
