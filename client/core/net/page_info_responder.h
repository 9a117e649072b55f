#pragma once
// The page-info responder: a thread that serves named text pages over HTTP to
// GET requests on 127.0.0.1, and a list of links for an unknown page. Nothing
// in the client starts it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class PageInfoResponder {
public:
    enum Charset : std::uint32_t { kUsAscii = 0, kUtf8 = 1, kUtf16 = 2, kIso88591 = 3 };
    struct Page {
        std::uint32_t charset = kUsAscii;
        std::uint32_t lastUpdate = 0;  // tick count in milliseconds
        std::string content;
    };

    // Adds or replaces a page (under the page-map lock).
    void SetPage(const std::string& name, std::uint32_t charset, const std::string& content);
    void SetPort(std::uint16_t port) { m_port.store(port); }
    std::uint16_t Port() const { return m_port.load(); }
    void SignalStarted();
    // Waits until the thread has signalled start-up (successful or not).
    void WaitStarted();
    // Ends the thread at its next wait (the client's responder never ends).
    void Stop() { m_stop.store(true); }

    std::map<std::string, Page> m_pages;
    std::uint16_t m_firstPort = 27139;
    std::atomic<bool> m_stop{false};

private:
    std::atomic<std::uint16_t> m_port{0};
    std::mutex m_startedLock;
    std::condition_variable m_startedSignal;
    bool m_started = false;
};

// Guards every responder's page map.
extern std::mutex g_pageInfoLock;

// The thread procedure: 3 (no socket), 4 (no port of 25 could be bound), 5
// (no listen) on a start-up failure, 0 after Stop.
std::uint32_t PageInfoThread(PageInfoResponder* responder);
// The answer to one request (tests call it directly); empty: close without answer.
std::string PageInfoAnswer(PageInfoResponder& responder, const std::string& request);
