#include "client/core/util/undo_history.h"

void UndoHistory::Record(UndoCommand* command) {
    if (command == nullptr) return;
    std::unique_ptr<UndoCommand> owned(command);
    if (!m_groupStartNext) owned->m_groupStart = false;
    switch (m_state) {
        case kIdle:
            m_redo.clear();
            m_undo.push_back(std::move(owned));
            break;
        case kUndoing:
            m_redo.push_back(std::move(owned));
            break;
        case kRedoing:
            m_undo.push_back(std::move(owned));
            break;
    }
}

void UndoHistory::Undo() {
    m_state = kUndoing;
    while (!m_undo.empty()) {
        UndoCommand* newest = m_undo.back().get();
        if (!newest->Execute()) break;
        const bool groupStart = newest->m_groupStart;
        // Execute recorded onto the redo stack only, so the newest is still last.
        m_undo.pop_back();
        if (groupStart) break;
    }
    m_state = kIdle;
    m_groupStartNext = true;
}

void UndoHistory::Redo() {
    if (m_redo.empty()) return;
    m_state = kRedoing;
    std::unique_ptr<UndoCommand> newest = std::move(m_redo.back());
    m_redo.pop_back();
    newest->Execute();
    m_state = kIdle;
}

void UndoHistory::Clear(int which) {
    if ((which & kClearUndo) != 0) m_undo.clear();
    if ((which & kClearRedo) != 0) m_redo.clear();
}
