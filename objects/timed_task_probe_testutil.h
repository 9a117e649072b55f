#pragma once
// A timed task for tests that writes what happens to it into a journal:
// "run A", "cancel A", "~A". Its Run and Cancel answer fixed results unless a
// test gives them a body.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "resources/front/timed_task.h"

struct TaskJournal {
    std::vector<std::string> events;
    // How many events of the kind ("run", "cancel", "~") the task has.
    int Count(const std::string& kind, const std::string& label) const;
};

class ProbeTask : public TimedTask {
public:
    using Body = std::function<std::uint32_t(ProbeTask&)>;

    ProbeTask(TaskJournal& journal, std::string label, std::uint64_t ownerId = 0, std::string name = {},
              std::uint32_t groupMask = 0);
    ~ProbeTask() override;

    std::uint32_t Run() override;
    std::uint32_t Cancel() override;

    TaskJournal& m_journal;
    std::string m_label;
    std::uint32_t m_runResult = 1;
    std::uint32_t m_cancelResult = 1;
    Body m_onRun;
    Body m_onCancel;
};
