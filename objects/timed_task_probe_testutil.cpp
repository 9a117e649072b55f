#include "objects/timed_task_probe_testutil.h"

#include <algorithm>
#include <utility>

int TaskJournal::Count(const std::string& kind, const std::string& label) const {
    const std::string event = kind == "~" ? "~" + label : kind + " " + label;
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

ProbeTask::ProbeTask(TaskJournal& journal, std::string label, std::uint64_t ownerId, std::string name,
                     std::uint32_t groupMask)
    : m_journal(journal), m_label(std::move(label)) {
    m_ownerId = ownerId;
    m_name = std::move(name);
    m_groupMask = groupMask;
}

ProbeTask::~ProbeTask() { m_journal.events.push_back("~" + m_label); }

std::uint32_t ProbeTask::Run() {
    m_journal.events.push_back("run " + m_label);
    return m_onRun ? m_onRun(*this) : m_runResult;
}

std::uint32_t ProbeTask::Cancel() {
    m_journal.events.push_back("cancel " + m_label);
    return m_onCancel ? m_onCancel(*this) : m_cancelResult;
}
