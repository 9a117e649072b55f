#pragma once
// The reversible edits of the brick-building mode. A command's Execute applies
// its change and records the opposite change as a new command; the history's
// state routes that new command to the right stack, so undoing fills the redo
// stack and redoing the undo stack. Commands that belong to one user action
// are undone together: the group runs back to the command that started it.
#include <memory>
#include <vector>

class UndoCommand {
public:
    virtual ~UndoCommand() = default;
    virtual bool Execute() = 0;

    bool m_groupStart = true;  // set by the maker: this command begins a user action
};

class UndoHistory {
public:
    enum State { kIdle = 0, kUndoing = 1, kRedoing = 2 };
    enum ClearWhich { kClearUndo = 1, kClearRedo = 2, kClearBoth = 3 };

    // Takes ownership of the command (null is ignored).
    void Record(UndoCommand* command);
    // Undoes the newest group; a failing command stops it and stays recorded.
    void Undo();
    // Redoes the newest undone command.
    void Redo();
    void Clear(int which);

    std::size_t UndoCount() const { return m_undo.size(); }
    std::size_t RedoCount() const { return m_redo.size(); }
    State GetState() const { return m_state; }

    // When false, the commands recorded next do not start a group.
    bool m_groupStartNext = true;

private:
    std::vector<std::unique_ptr<UndoCommand>> m_undo;
    std::vector<std::unique_ptr<UndoCommand>> m_redo;
    State m_state = kIdle;
};
