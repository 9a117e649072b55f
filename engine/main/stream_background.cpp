// Loading on the stream's own thread, with pause, resume and cancel between
// records and between passes.
#include "engine/main/stream.h"

#include "engine/system/semaphore.h"
#include "engine/system/thread.h"

#include <cstdio>
#include <cstring>

class NiStream::BackgroundLoadBody : public NiThreadBody {
public:
    explicit BackgroundLoadBody(NiStream* pkStream) : m_pkStream(pkStream) {}
    std::uint32_t Run(NiThread*) override {
        m_pkStream->BackgroundLoadProcedure();
        return 0;
    }

private:
    NiStream* m_pkStream;
};

bool NiStream::BackgroundLoadBegin(const char* pcFileName) {
    if (m_uiLoadState.load() != LOAD_IDLE || m_pkThread || !pcFileName ||
        std::strlen(pcFileName) >= sizeof(m_acFileName)) {
        return false;
    }
    std::snprintf(m_acFileName, sizeof(m_acFileName), "%s", pcFileName);
    m_pkBackgroundIstr = nullptr;
    return StartBackgroundLoad();
}

bool NiStream::BackgroundLoadBegin(NiBinaryStream* pkIstr) {
    if (m_uiLoadState.load() != LOAD_IDLE || m_pkThread || !pkIstr) {
        return false;
    }
    m_pkBackgroundIstr = pkIstr;
    return StartBackgroundLoad();
}

bool NiStream::StartBackgroundLoad() {
    m_bBackgroundLoadResult = false;
    m_uiLoadState.store(LOAD_RUNNING);
    m_pkThreadBody = new BackgroundLoadBody(this);
    m_pkThread =
        NiThread::Create(m_pkThreadBody, m_uiThreadStackSize == 0xFFFFFFFFu ? 0 : m_uiThreadStackSize);
    if (!m_pkThread) {
        delete m_pkThreadBody;
        m_pkThreadBody = nullptr;
        m_uiLoadState.store(LOAD_IDLE);
        return false;
    }
    m_pkThread->SetPriority(m_uiThreadPriority);
    m_pkThread->Resume();
    return true;
}

void NiStream::BackgroundLoadProcedure() {
    bool bResult;
    if (m_pkBackgroundIstr) {
        bResult = Load(m_pkBackgroundIstr);
    } else {
        char acPath[NI_MAX_PATH];
        std::snprintf(acPath, sizeof(acPath), "%s", m_acFileName);
        bResult = Load(acPath);
    }
    m_bBackgroundLoadResult = bResult;
    {
        std::lock_guard<std::mutex> kLock(m_kStateMutex);
        m_uiLoadState.store(LOAD_IDLE);
    }
    BackgroundLoadOnExit();
    m_pkSemaphore->Signal();
}

bool NiStream::CheckLoadState() {
    std::unique_lock<std::mutex> kLock(m_kStateMutex);
    std::uint32_t uiState = m_uiLoadState.load();
    if (uiState == LOAD_PAUSING) {
        m_uiLoadState.store(LOAD_PAUSED);
        m_kStateCondition.notify_all();
        m_kStateCondition.wait(kLock, [this] { return m_uiLoadState.load() != LOAD_PAUSED; });
        uiState = m_uiLoadState.load();
    }
    return uiState != LOAD_CANCELLING;
}

NiStream::LoadState NiStream::BackgroundLoadPoll(std::uint32_t* puiLoaded, std::uint32_t* puiLinked,
                                                 std::uint32_t* puiPostLinked,
                                                 std::uint32_t* puiTotal) const {
    if (puiLoaded) {
        *puiLoaded = m_uiLoad.load();
    }
    if (puiLinked) {
        *puiLinked = m_uiLink.load();
    }
    if (puiPostLinked) {
        *puiPostLinked = m_uiPostLink.load();
    }
    if (puiTotal) {
        *puiTotal = m_uiObjectTotal.load();
    }
    return static_cast<LoadState>(m_uiLoadState.load());
}

void NiStream::BackgroundLoadPause() {
    std::lock_guard<std::mutex> kLock(m_kStateMutex);
    if (m_uiLoadState.load() == LOAD_RUNNING) {
        m_uiLoadState.store(LOAD_PAUSING);
    }
}

void NiStream::BackgroundLoadResume() {
    {
        std::lock_guard<std::mutex> kLock(m_kStateMutex);
        std::uint32_t uiState = m_uiLoadState.load();
        if (uiState == LOAD_PAUSED || uiState == LOAD_PAUSING) {
            m_uiLoadState.store(LOAD_RUNNING);
        }
    }
    m_kStateCondition.notify_all();
}

void NiStream::BackgroundLoadCancel() {
    {
        std::lock_guard<std::mutex> kLock(m_kStateMutex);
        if (m_uiLoadState.load() != LOAD_IDLE) {
            m_uiLoadState.store(LOAD_CANCELLING);
        }
    }
    m_kStateCondition.notify_all();
}

bool NiStream::BackgroundLoadFinish() {
    if (!m_pkThread) {
        return false;
    }
    m_pkSemaphore->Wait();
    delete m_pkThread;
    m_pkThread = nullptr;
    delete m_pkThreadBody;
    m_pkThreadBody = nullptr;
    m_pkBackgroundIstr = nullptr;
    return m_bBackgroundLoadResult;
}
