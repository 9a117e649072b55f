// The resource manager's start-up (settings, HTTP connections, download kit,
// quick-check list, file catalog, threads) and the bodies of its load and
// download threads, as step functions a thread or a test drives.
#include <algorithm>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/net/ssl_connection.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/util/dotted_quad.h"
#include "client/core/util/file_catalog.h"
#include "client/core/util/high_res_timer.h"
#include "client/core/util/quick_check_list.h"
#include "client/core/util/text_convert.h"
#include "platform/cdn/download_kit.h"
#include "platform/win/process.h"
#include "resources/download/disk_space_check.h"
#include "resources/download/download_auth.h"
#include "resources/front/file_loader.h"
#include "resources/front/resmgr_interface.h"
#include "resources/pack/pack_catalog.h"

namespace resmgr_startup_detail {

constexpr std::uint32_t kWebServiceAttempts = 3;
constexpr const char16_t* kWebServiceAddressPath = u"/en-us/Authentication/GetIP.aspx";

// "http://host:port" (https for port 443), empty without a host.
std::string ServerAddress(const std::string& host, std::uint32_t port) {
    if (host.empty()) return std::string();
    return (port == 443 ? "https://" : "http://") + host + ":" + std::to_string(port);
}

// "/folder/" with "/" separators, "/" for none.
std::string ServerFolder(std::string folder) {
    for (char& c : folder) {
        if (c == '\\') c = '/';
    }
    if (folder.empty() || folder.front() != '/') folder.insert(folder.begin(), '/');
    if (folder.back() != '/') folder.push_back('/');
    return folder;
}

SSLConnection* OpenConnection(const std::string& host, std::uint32_t port) {
    if (host.empty()) return nullptr;
    auto* connection = new SSLConnection();
    if (!connection->Connect(WidenAsciiString(host), 0, static_cast<std::uint16_t>(port), u"", u"",
                             port == 443, 2)) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"ResMgr: could not open the download server %S",
                                  host.c_str());
        delete connection;
        return nullptr;
    }
    return connection;
}

std::string ReadText(NameValue& values, const char16_t* key) {
    return WideToUtf8(values.GetWStringValue(key));
}

// Asks the web service for this machine's outside address; empty when there
// is no service or no valid answer.
std::string AskWebServiceForAddress(const std::string& host, std::uint32_t port) {
    if (host.empty()) return std::string();
    SSLConnection connection;
    if (!connection.Connect(WidenAsciiString(host), 0, static_cast<std::uint16_t>(port), u"", u"", false,
                            kWebServiceAttempts)) {
        return std::string();
    }
    std::string answer;
    const std::uint32_t status =
        connection.SendRequest(answer, SSLConnection::kGet, kWebServiceAddressPath, {}, {}, std::string());
    std::string address;
    if (status != 200 || !ReadDottedAddress(answer, address)) {
        Logger::Get()->LogChannel(3, kLogChannelResource,
                                  u"ResMgr: the web service gave no outside address (status %u)",
                                  static_cast<unsigned>(status));
        return std::string();
    }
    return address;
}

}  // namespace resmgr_startup_detail

using namespace resmgr_startup_detail;

bool ReadDottedAddress(const std::string& text, std::string& address) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    const std::string trimmed = text.substr(begin, end - begin);
    // The address goes into signed download addresses: nothing but the four
    // numbers and their points.
    for (const char c : trimmed) {
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    if (std::count(trimmed.begin(), trimmed.end(), '.') != 3 || !IsDottedQuad(trimmed.c_str())) return false;
    address = trimmed;
    return true;
}

void ZatResMgr2Interface::Startup() {
    FileLoader::InstallEngineFileHooks(true);
    CFGGetValueRequest request;
    NameValue& values = request.m_values;
    values.SetBool(u"UGCUSE3DSERVICES", false);
    values.SetBool(u"SECURECDN", false);
    values.SetBool(u"AKAMAIDLM", false);
    values.SetWString(u"CDNKEY", u"");
    values.SetWString(u"CDNTICKET", u"");
    values.SetWString(u"IPFORCDN", u"");
    values.SetUInt32(u"TEXRES", 0);
    values.SetBool(u"DEBUG_LOAD_STATS", false);
    values.SetBool(u"USE_CATALOG", false);
    values.SetWString(u"MANIFESTFILE", u"");
    values.SetWString(u"HOTFIXFILE", u"hotfix.txt");
    values.SetWString(u"PATCHSERVERIP", u"");
    values.SetUInt32(u"PATCHSERVERPORT", 80);
    values.SetWString(u"PATCHSERVERDIR", u"");
    values.SetWString(u"UGCSERVERIP", u"");
    values.SetUInt32(u"UGCSERVERPORT", 80);
    values.SetWString(u"UGCSERVERDIR", u"");
    if (auto* manager = ZatInterfaceManager::Get()) manager->Dispatch(ZAT_MAIN_INTERFACE_CFG, &request);

    m_useUgc3dServices = values.GetBoolValue(u"UGCUSE3DSERVICES");
    m_ugcNames.useUgc3dServices = m_useUgc3dServices;
    m_secureCdn = values.GetBoolValue(u"SECURECDN");
    m_useDownloadKit = values.GetBoolValue(u"AKAMAIDLM");
    {
        std::lock_guard lock(m_cdnLock);
        m_cdnKey = ReadText(values, u"CDNKEY");
        m_cdnTicket = ReadText(values, u"CDNTICKET");
        m_cdnClientAddress = ReadText(values, u"IPFORCDN");
    }
    m_textureResolution = values.GetUInt32Value(u"TEXRES");
    m_writeLoadStats = values.GetBoolValue(u"DEBUG_LOAD_STATS");

    if (m_secureCdn && !ObtainCdnClientAddress()) return;

    const std::string patchHost = ReadText(values, u"PATCHSERVERIP");
    const std::uint32_t patchPort = values.GetUInt32Value(u"PATCHSERVERPORT");
    const std::string ugcHost = ReadText(values, u"UGCSERVERIP");
    const std::uint32_t ugcPort = values.GetUInt32Value(u"UGCSERVERPORT");
    m_patchServerAddress = ServerAddress(patchHost, patchPort);
    m_patchServerFolder = ServerFolder(ReadText(values, u"PATCHSERVERDIR"));
    m_ugcServerAddress = ServerAddress(ugcHost, ugcPort);
    m_ugcServerFolder = ServerFolder(ReadText(values, u"UGCSERVERDIR"));
    m_patchConnection = OpenConnection(patchHost, patchPort);
    if (ugcHost == patchHost && ugcPort == patchPort) {
        m_ugcConnection = m_patchConnection;
    } else {
        m_ugcConnection = OpenConnection(ugcHost, ugcPort);
    }

    if (m_useDownloadKit) {
        m_downloadKit = cdn::DownloadKitStartup();
        SetCdnTokenFunction(cdn::GenerateDownloadToken);
    }

    const std::string folder = m_versionsFolder.empty() ? std::string(kVersionsFolder) : m_versionsFolder;
    m_quickCheck = std::make_unique<QuickCheckList>(folder);
    m_quickCheckRead = m_quickCheck->ReadQuickCheckFile(kQuickCheckFileName);
    m_fileCatalog = std::make_unique<FileCatalog>();
    m_useCatalog = values.GetBoolValue(u"USE_CATALOG") &&
                   m_fileCatalog->Open(ReadText(values, u"MANIFESTFILE"), ReadText(values, u"HOTFIXFILE"),
                                       folder.c_str());

    StartThreads();
}

bool ZatResMgr2Interface::ObtainCdnClientAddress() {
    std::string address;
    {
        std::lock_guard lock(m_cdnLock);
        address = m_cdnClientAddress;
    }
    std::string valid;
    if (ReadDottedAddress(address, valid)) return true;
    CFGGetValueRequest request;
    NameValue& values = request.m_values;
    values.SetWString(u"WEBSERVICEHOST", u"");
    values.SetUInt32(u"WEBSERVICEPORT", 80);
    values.SetWString(u"BUGREPORTMAILSERVER", u"127.0.0.1");
    if (auto* manager = ZatInterfaceManager::Get()) manager->Dispatch(ZAT_MAIN_INTERFACE_CFG, &request);
    valid = AskWebServiceForAddress(ReadText(values, u"WEBSERVICEHOST"),
                                    values.GetUInt32Value(u"WEBSERVICEPORT"));
    {
        std::lock_guard lock(m_cdnLock);
        m_cdnClientAddress = valid;
    }
    if (!valid.empty()) return true;
    // Protected downloads cannot be signed without the address: tell the
    // live team and end the program.
    const std::string mailServer = ReadText(values, u"BUGREPORTMAILSERVER");
    Logger::Get()->LogMail(6, mailServer.c_str(), u"Could Not Get IP For CDN");
    win::HANDLE self = win::OpenProcess(win::PROCESS_ALL_ACCESS, 0, win::GetCurrentProcessId());
    win::TerminateProcess(self, 0);
    win::CloseHandle(self);
    return false;
}

void ZatResMgr2Interface::StartThreads() {
    m_stopping = false;
    if (!m_loadThread) {
        m_loadThread = std::make_unique<std::thread>([this] {
            while (LoadThreadStep(true)) {
            }
        });
    }
    if (!m_downloadThread) {
        m_downloadThread = std::make_unique<std::thread>([this] {
            while (DownloadThreadStep(true)) {
            }
        });
    }
}

void ZatResMgr2Interface::StopLoadThread() {
    m_stopping = true;
    m_loadWake.Signal();
    m_loadWork.Signal();
    if (m_loadThread) {
        m_loadThread->join();
        m_loadThread.reset();
    }
}

void ZatResMgr2Interface::StopDownloadThread() {
    m_stopping = true;
    m_downloadWake.Signal();
    m_downloadWork.Signal();
    if (m_downloadThread) {
        m_downloadThread->join();
        m_downloadThread.reset();
    }
}

void ZatResMgr2Interface::SetLoadWorkHandler(LoadWorkHandler handler) {
    m_loadWorkHandler = std::move(handler);
}

void ZatResMgr2Interface::SetDownloadFetch(DownloadFetch fetch) { m_downloadFetch = std::move(fetch); }

bool ZatResMgr2Interface::LoadThreadStep(bool wait) {
    if (wait) m_loadWork.Wait();
    if (m_stopping) return false;
    InterfaceMessage* message = TakeNextLoad();
    if (message == nullptr) return true;
    // With DEBUG_LOAD_STATS every message's work is timed, by message id.
    HighResTimer timer;
    const std::string statName = "LoadThread " + std::to_string(message->m_id);
    if (message->m_id == ResMgrMessage11000::kId &&
        m_requestIds.IsRequestCancelled(static_cast<ResMgrMessage11000*>(message)->m_requestId)) {
        FinishLoadRequest(static_cast<ResMgrMessage11000*>(message));
    } else if (m_loadWorkHandler) {
        m_loadWorkHandler(*this, message);
    } else if (message->m_id == ResMgrMessage11000::kId) {
        // Without the asset loaders a load request only makes sure its file
        // is there: a missing file is fetched first when a server is set.
        auto* request = static_cast<ResMgrMessage11000*>(message);
        const ResourceRef resource = RequestResource(*request);
        const bool missing = resource.IsValid() && ResourceFileExists(resource.GetName()) == 0;
        const bool canFetch = m_downloadFetch || m_patchConnection != nullptr || m_ugcConnection != nullptr;
        if (missing && canFetch && request->m_retryCount == 0) {
            AnyThread_AddToDownloadQueue(request);
        } else {
            CompleteLoadRequest(request);
        }
    } else if (message->m_id == ResMgrMessage11003::kId) {
        const ZoneId zone = static_cast<ResMgrMessage11003*>(message)->m_zone;
        Logger::Get()->LogChannel(3, kLogChannelResource, u"ResMgr: no zone loader for zone %I64d",
                                  static_cast<long long>(ZoneNumber(zone)));
        SetZoneLoadState(zone, kZoneLoadFailed);
        delete message;
    } else {
        DestroyUndeliveredMessage(message);
    }
    if (m_writeLoadStats) m_loadStats.AddSample(statName, timer.ElapsedSeconds());
    FinishLoadWork();
    return true;
}

bool ZatResMgr2Interface::DownloadThreadStep(bool wait) {
    if (wait) m_downloadWork.Wait();
    if (m_stopping || m_outOfDiskSpace) return false;
    if (m_secureCdn) {
        // Without a key nothing can be signed: wait for request 11036, which
        // signals once per queued message.
        std::lock_guard lock(m_cdnLock);
        if (m_cdnKey.empty()) return true;
    }
    InterfaceMessage* message = TakeNextDownload();
    if (message == nullptr) return true;
    if (message->m_id == ResMgrMessage11000::kId) {
        auto* request = static_cast<ResMgrMessage11000*>(message);
        if (m_requestIds.IsRequestCancelled(request->m_requestId)) {
            FinishLoadRequest(request);
        } else {
            DownloadLoadRequest(request);
        }
    } else if (message->m_id == ResMgrMessage11049::kId) {
        DownloadUgcInfoRequest(static_cast<ResMgrMessage11049*>(message));
    } else {
        DestroyUndeliveredMessage(message);
    }
    FinishDownloadWork();
    return !m_outOfDiskSpace;
}

bool ZatResMgr2Interface::FetchOverHttp(bool ugc, const std::string& remoteName, std::string& bytes) {
    return FetchStatusOverHttp(ugc, remoteName, bytes) == 200;
}

std::uint32_t ZatResMgr2Interface::FetchStatusOverHttp(bool ugc, const std::string& remoteName,
                                                       std::string& bytes) {
    if (m_downloadFetch) return m_downloadFetch(ugc, remoteName, bytes) ? 200 : 0;
    SSLConnection* connection = ugc ? m_ugcConnection : m_patchConnection;
    if (connection == nullptr) return 0;
    const std::string& folder = ugc ? m_ugcServerFolder : m_patchServerFolder;
    const std::string& address = ugc ? m_ugcServerAddress : m_patchServerAddress;
    DownloadParameters parameters;
    if (m_secureCdn) {
        CdnSigning signing;
        GetCdnCredentials(signing.secret, signing.ticket, signing.clientAddress);
        signing.now = CurrentTime64();
        AddDownloadAuthentication(parameters, folder.substr(1) + remoteName, signing, address + "/");
    }
    const std::uint32_t status =
        connection->SendRequest(bytes, SSLConnection::kGet, WidenAsciiString(folder + remoteName), parameters,
                                {}, std::string(), ResMgr2DownloadProgressUpdate, this);
    return status;
}

void ZatResMgr2Interface::DownloadLoadRequest(ResMgrMessage11000* request) {
    const ResourceRef resource = RequestResource(*request);
    if (!resource.IsValid()) {
        CompleteLoadRequest(request);
        return;
    }
    const bool ugc = resource.GetType() == ResourceLocator::kTypeUgc;
    DownloadRecord record;
    if (!ugc && m_fileCatalog) {
        if (const ManifestRecord* entry = m_fileCatalog->Find(resource.GetName()))
            record.contentKey = entry->m_digest;
    }
    const std::string remoteName = resource.GetDownloadName(m_ugcNames, &record, 0);
    if (remoteName.empty()) {
        // Nothing names the file on the server: it cannot be fetched.
        CountDownloadFailure(ugc);
        CompleteLoadRequest(request);
        return;
    }
    SetLastDownloadText(remoteName);
    std::string bytes;
    if (FetchOverHttp(ugc, remoteName, bytes)) {
        const std::u16string path = WidenAsciiString(resource.GetName());
        const bool room = CheckDiskSpaceForDownload(
            resource.GetName(), static_cast<std::uint32_t>(bytes.size()), OutOfDiskSpaceLine::SaveFile,
            m_outOfDiskSpace, [this](std::uint32_t index, InterfaceMessage* notice) {
                AddToMainQueue(index, notice, ZoneId{});
            });
        if (!room) {
            FinishLoadRequest(request);
            return;
        }
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        if (FileLoader::UncompressAndSaveSD0file(data, static_cast<std::uint32_t>(bytes.size()), path)) {
            ++request->m_retryCount;
            AddToLoadQueue({request});
            return;
        }
    }
    // A retry after the last one hands the request back: count it as lost.
    if (std::max<std::uint32_t>(1000, 2 * request->m_retryDelayMs) > kMaxRetryDelayMs)
        CountDownloadFailure(ugc);
    ScheduleRetry(request);
}
