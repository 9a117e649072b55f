#pragma once
// A plain e-mail message, composed as MIME multipart text and sent by its own
// SMTP dialogue over TCP, and the notification mail built on it.
//
// The dialogue checks every reply code (220 greeting, 250 for HELO, MAIL and
// RCPT, 354 for DATA, 250 after the message). Lines of the message that begin
// with "." are doubled for the data phase. Addresses, the server name and the
// subject may not hold CR, LF or NUL (addresses not "<" or ">" either), and no
// command line may pass 254 characters: such a message is refused.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

struct MailAttachment {
    std::string fileName;
    std::string data;  // already Base64 text
};

class MailMessage {
public:
    MailMessage() = default;
    virtual ~MailMessage() = default;
    MailMessage(MailMessage&&) = default;
    MailMessage& operator=(MailMessage&&) = default;

    void SetServer(const char* text);
    void SetSender(const char* text);
    void SetRecipients(const char* text);
    void SetSubject(const char* text);
    void SetBody(const char* text);
    std::string Compose() const;
    bool Send();

    std::string m_server;
    std::string m_sender;
    std::list<std::string> m_to;
    std::list<std::string> m_cc;
    std::list<std::string> m_bcc;
    std::string m_subject;
    std::string m_body;
    std::list<std::unique_ptr<MailAttachment>> m_attachments;
};

// Splits at ";" and appends every non-empty piece, in order.
void AddAddresses(std::list<std::string>& list, const char* text);
// A lone LF becomes CR LF; a CR LF pair stays; a CR skips the character after it.
void NormaliseLineEnds(std::string& text);
// Doubles the "." at the start of every line (the SMTP data phase).
std::string DotStuffMailText(const std::string& text);

// The SMTP port: a test override when set, else the service "mail", else 25.
std::uint16_t MailPort();
void SetMailPortOverride(std::uint16_t port);  // 0 removes it
// Time allowed for connecting and for each reply.
void SetMailTimeoutMs(std::uint32_t timeoutMs);

// The notification mail: "User comment: " + comment, the time and date, the
// server host name and the dash line, to the recipients of `recipient`
// (split at ";"). The result is not used by its callers.
bool SendNotificationMail(const char* server, const char* sender, const char* recipient, const char* subject,
                          const char16_t* comment);

// The notification addresses (one fixed address each; settings may replace them).
std::string NotificationSenderAddress();
std::string NotificationRecipientAddress();
void SetNotificationAddresses(const std::string& sender, const std::string& recipient);
