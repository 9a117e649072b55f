#include "client/core/net/mail_message.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "client/core/crash/crash_report_text.h"
#include "client/core/crash/crash_state.h"
#include "client/core/log/logger.h"
#include "platform/crash/host_facts.h"

namespace {

constexpr const char* kMailBoundary = "KkK170891tpbkKk__FV_KKKkkkjjwq";
constexpr std::size_t kMailLineLimit = 254;

std::atomic<std::uint16_t> g_mailPortOverride{0};
std::atomic<std::uint32_t> g_mailTimeoutMs{30000};
std::mutex g_notificationLock;
std::string g_notificationSender = "zentu-client@zentu.invalid";
std::string g_notificationRecipient = "liveteam@zentu.invalid";

bool MailTextIsSafe(const std::string& text, bool address) {
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == '\0') return false;
        if (address && (c == '<' || c == '>')) return false;
    }
    return true;
}

class SmtpSession {
public:
    ~SmtpSession() {
        if (m_fd >= 0) ::close(m_fd);
    }

    bool Open(const std::string& server, std::uint16_t port) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(server.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
        sockaddr_in address;
        std::memcpy(&address, found->ai_addr, sizeof(address));
        ::freeaddrinfo(found);
        address.sin_port = htons(port);
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0) return false;
        return ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }

    bool SendText(const std::string& text) {
        std::size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::send(m_fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Reads one reply (all its lines); its code, or -1 when none could be read.
    int ReadReply() {
        for (;;) {
            const std::size_t end = m_pending.find("\r\n");
            if (end != std::string::npos) {
                const std::string line = m_pending.substr(0, end);
                m_pending.erase(0, end + 2);
                if (line.size() < 3) return -1;
                int code = 0;
                for (int i = 0; i < 3; ++i) {
                    if (line[i] < '0' || line[i] > '9') return -1;
                    code = code * 10 + (line[i] - '0');
                }
                if (line.size() > 3 && line[3] == '-') continue;  // more lines of the same reply
                return code;
            }
            if (m_pending.size() > 4096) return -1;
            pollfd readable{m_fd, POLLIN, 0};
            if (::poll(&readable, 1, static_cast<int>(g_mailTimeoutMs.load())) <= 0) return -1;
            char buffer[4096];
            const ssize_t n = ::recv(m_fd, buffer, sizeof(buffer), 0);
            if (n <= 0) return -1;
            m_pending.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // Sends a command and reads its reply; true when the reply has the code.
    bool Command(const std::string& line, int expected, int alsoAccepted = 0) {
        if (!SendText(line)) return false;
        const int code = ReadReply();
        return code == expected || (alsoAccepted != 0 && code == alsoAccepted);
    }

private:
    int m_fd = -1;
    std::string m_pending;
};

}  // namespace

void AddAddresses(std::list<std::string>& list, const char* text) {
    if (text == nullptr) return;
    std::string piece;
    for (const char* p = text;; ++p) {
        if (*p == ';' || *p == '\0') {
            if (!piece.empty()) list.push_back(piece);
            piece.clear();
            if (*p == '\0') break;
        } else {
            piece.push_back(*p);
        }
    }
}

void NormaliseLineEnds(std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out.push_back(c);
            if (i + 1 < text.size()) out.push_back(text[++i]);
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out.push_back(c);
        }
    }
    text = std::move(out);
}

std::string DotStuffMailText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && c == '.') out.push_back('.');
        out.push_back(c);
        lineStart = c == '\n';
    }
    return out;
}

void MailMessage::SetServer(const char* text) { m_server = text != nullptr ? text : ""; }
void MailMessage::SetSender(const char* text) { m_sender = text != nullptr ? text : ""; }

void MailMessage::SetRecipients(const char* text) {
    m_to.clear();
    AddAddresses(m_to, text);
}

void MailMessage::SetSubject(const char* text) {
    m_subject = text != nullptr ? text : "";
    NormaliseLineEnds(m_subject);
}

void MailMessage::SetBody(const char* text) {
    m_body = text != nullptr ? text : "";
    NormaliseLineEnds(m_body);
}

std::string MailMessage::Compose() const {
    const std::string crlf = "\r\n";
    const std::string boundary = kMailBoundary;
    std::string text = "From: <" + m_sender + ">" + crlf;
    for (const std::string& to : m_to) text += "To: <" + to + ">" + crlf;
    for (const std::string& cc : m_cc) text += "Cc: <" + cc + ">" + crlf;
    text += "Subject: " + m_subject + crlf;
    text += "MIME-Version: 1.0" + crlf;
    text += "Content-Type: multipart/mixed;" + crlf;
    text += " boundary= \"" + boundary + "\"" + crlf + crlf;
    text += "--" + boundary + crlf;
    text += "Content-Type: text/plain; charset=US-ASCII" + crlf + crlf;
    text += m_body + crlf;
    for (const auto& attachment : m_attachments) {
        text += crlf + "--" + boundary + crlf;
        text += "Content-Type: application/octet-stream" + crlf;
        text += "Content-Transfer-Encoding: base64" + crlf;
        text += "Content-Disposition: attachment;" + crlf;
        text += " filename=\"" + attachment->fileName + "\"" + crlf + crlf;
        text += attachment->data;
    }
    text += crlf + "--" + boundary + "--" + crlf;
    return text;
}

bool MailMessage::Send() {
    if ((m_to.empty() && m_cc.empty() && m_bcc.empty()) || m_sender.empty() || m_server.empty()) return false;

    bool safe =
        MailTextIsSafe(m_server, false) && MailTextIsSafe(m_sender, true) && MailTextIsSafe(m_subject, false);
    std::size_t longest = std::max(m_server.size() + 7, m_sender.size() + 14);
    for (const auto* list : {&m_to, &m_cc, &m_bcc}) {
        for (const std::string& address : *list) {
            safe = safe && MailTextIsSafe(address, true);
            longest = std::max(longest, address.size() + 12);
        }
    }
    if (!safe || longest > kMailLineLimit || m_subject.size() + 11 > kMailLineLimit) {
        Logger::Get()->Log(
            3, u"Mail refused: an address, the server or the subject cannot go into an SMTP line");
        return false;
    }

    SmtpSession session;
    if (!session.Open(m_server, MailPort())) return false;
    if (session.ReadReply() != 220) return false;

    bool result = false;
    if (session.Command("HELO " + m_server + "\r\n", 250) &&
        session.Command("MAIL FROM:<" + m_sender + ">\r\n", 250)) {
        bool recipientsAccepted = true;
        for (const auto* list : {&m_to, &m_cc, &m_bcc}) {
            for (const std::string& address : *list) {
                if (recipientsAccepted)
                    recipientsAccepted = session.Command("RCPT TO:<" + address + ">\r\n", 250, 251);
            }
        }
        if (recipientsAccepted && session.Command("DATA\r\n", 354)) {
            result = session.SendText(DotStuffMailText(Compose())) && session.Command("\r\n.\r\n", 250);
        }
    }
    session.SendText("QUIT\r\n");
    session.ReadReply();
    return result;
}

std::uint16_t MailPort() {
    const std::uint16_t override = g_mailPortOverride.load();
    if (override != 0) return override;
    const servent* service = ::getservbyname("mail", "tcp");
    return service != nullptr ? ntohs(static_cast<std::uint16_t>(service->s_port)) : 25;
}

void SetMailPortOverride(std::uint16_t port) { g_mailPortOverride.store(port); }
void SetMailTimeoutMs(std::uint32_t timeoutMs) { g_mailTimeoutMs.store(timeoutMs); }

std::string NotificationSenderAddress() {
    std::lock_guard<std::mutex> lock(g_notificationLock);
    return g_notificationSender;
}

std::string NotificationRecipientAddress() {
    std::lock_guard<std::mutex> lock(g_notificationLock);
    return g_notificationRecipient;
}

void SetNotificationAddresses(const std::string& sender, const std::string& recipient) {
    std::lock_guard<std::mutex> lock(g_notificationLock);
    g_notificationSender = sender;
    g_notificationRecipient = recipient;
}

bool SendNotificationMail(const char* server, const char* sender, const char* recipient, const char* subject,
                          const char16_t* comment) {
    char body[8192];
    crashsys::SafeText text(body, sizeof(body));
    text.Append("User comment: ");
    text.AppendLowBytes(comment);
    StampDateTime();
    text.Append("Time and date: ");
    text.AppendLowBytes(g_timeStamp);
    text.AppendChar(' ');
    text.AppendLowBytes(g_dateStamp);
    text.Append(" \n");
    char hostName[257] = {};
    crashsys::QueryHostName(hostName, sizeof(hostName));
    text.Append("Server Hostname: ");
    text.Append(hostName);
    text.Append(" \n");
    AppendDashLine(text);

    MailMessage message;
    message.SetServer(server);
    message.SetSender(sender);
    message.SetRecipients(recipient);
    message.SetSubject(subject);
    message.SetBody(text.Data());
    return message.Send();
}
