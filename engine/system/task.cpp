#include "engine/system/task.h"

#include "engine/system/raw_alloc.h"

#include <new>

NiImplementRTTI(NiTask, NiObject);

NiTaskQueue::NiTaskQueue(std::uint32_t uiCapacity) : m_uiCapacity(uiCapacity ? uiCapacity : 1) {
    m_ppkTasks = static_cast<NiTask**>(NiMalloc(sizeof(NiTask*) * m_uiCapacity));
    if (!m_ppkTasks) {
        throw std::bad_alloc();
    }
    for (std::uint32_t i = 0; i < m_uiCapacity; ++i) {
        m_ppkTasks[i] = nullptr;
    }
}

NiTaskQueue::~NiTaskQueue() { NiFree(m_ppkTasks); }

std::uint32_t NiTaskQueue::GetCount() const {
    if (m_uiHead == EMPTY) {
        return 0;
    }
    if (m_uiHead < m_uiTail) {
        return m_uiTail - m_uiHead;
    }
    return m_uiCapacity - m_uiHead + m_uiTail;
}

void NiTaskQueue::Grow() {
    std::uint32_t uiCount = GetCount();
    std::uint32_t uiNewCapacity = m_uiCapacity * 2;
    NiTask** ppkNew = static_cast<NiTask**>(NiMalloc(sizeof(NiTask*) * uiNewCapacity));
    if (!ppkNew) {
        throw std::bad_alloc();
    }
    for (std::uint32_t i = 0; i < uiNewCapacity; ++i) {
        ppkNew[i] = i < uiCount ? m_ppkTasks[(m_uiHead + i) % m_uiCapacity] : nullptr;
    }
    NiFree(m_ppkTasks);
    m_ppkTasks = ppkNew;
    m_uiCapacity = uiNewCapacity;
    m_uiHead = uiCount ? 0 : EMPTY;
    m_uiTail = uiCount;
}

void NiTaskQueue::Push(NiTask* pkTask) {
    if (m_uiHead != EMPTY && m_uiHead == m_uiTail) {
        Grow();
    }
    m_ppkTasks[m_uiTail] = pkTask;
    if (m_uiHead == EMPTY) {
        m_uiHead = m_uiTail;
    }
    m_uiTail = (m_uiTail + 1) % m_uiCapacity;
}

NiTask* NiTaskQueue::Pop() {
    if (m_uiHead == EMPTY) {
        return nullptr;
    }
    NiTask* pkTask = m_ppkTasks[m_uiHead];
    m_ppkTasks[m_uiHead] = nullptr;
    m_uiHead = (m_uiHead + 1) % m_uiCapacity;
    if (m_uiHead == m_uiTail) {
        m_uiHead = EMPTY;
        m_uiTail = 0;
    }
    return pkTask;
}

NiTask* NiTaskQueue::Peek(std::uint32_t uiOffset) const {
    if (uiOffset >= GetCount()) {
        return nullptr;
    }
    return m_ppkTasks[(m_uiHead + uiOffset) % m_uiCapacity];
}
