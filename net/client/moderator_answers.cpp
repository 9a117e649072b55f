// The world server's answers to moderator and map-editing commands: map
// locks, pushes and pulls, the reload notice, GM levels, the HTTP monitor,
// the who and show-all listings and the transfer to another world server.
// Every text here is fixed English and reaches the player as a system chat
// line (a message box while the level editor runs).
#include <spawn.h>

#include <map>
#include <string>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/ui/ui_requests.h"
#include "client/core/util/text_convert.h"
#include "net/client/chat_packets.h"
#include "net/client/world_packets.h"
#include "net/client/chat_ui.h"
#include "net/client/network_notices.h"
#include "net/client/zat_network_client.h"
#include "platform/net/net_log.h"

extern char** environ;

namespace zatnet {
namespace {

void OpenWithDesktopBrowser(const std::string& url) {
    // No shell: the URL is one argument of the opener.
    pid_t child = 0;
    std::string opener = "xdg-open";
    std::string argument = url;
    char* argv[] = {opener.data(), argument.data(), nullptr};
    if (::posix_spawnp(&child, opener.c_str(), nullptr, nullptr, argv, environ) != 0)
        net::NetLog(3, "Could not start the browser for " + url);
}

ZatNetworkClient::BrowserOpener g_browserOpener = &OpenWithDesktopBrowser;

std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

bool BrindleMossModeOn() {
    LevelNoticeRequest mode(7037);
    return DispatchTo(ZAT_MAIN_INTERFACE_LEVEL, mode);
}

void ShowMessageBox(const std::string& text) {
    UIMessage14083 box;
    box.m_text = Ascii(text);
    box.m_buttonLabel = u"Ok";
    DispatchTo(ZAT_MAIN_INTERFACE_UI, box);
}

struct ZoneText {
    std::uint16_t zone;
    std::uint16_t instance;
    std::uint32_t clone;
};

ZoneText ReadZoneAt(const std::uint8_t* at) { return {ChatU16(at), ChatU16(at + 2), ChatU32(at + 4)}; }

std::string ZoneWithClone(const ZoneText& z) {
    std::string text = " Zone: " + std::to_string(z.zone) + "(I:" + std::to_string(z.instance) + ")";
    if (z.clone != 0) text += "(C:" + std::to_string(z.clone) + ")";
    return text;
}

}  // namespace

void ZatNetworkClient::SetBrowserOpener(BrowserOpener opener) {
    g_browserOpener = opener != nullptr ? opener : &OpenWithDesktopBrowser;
}

void ZatNetworkClient::OnLockMapResponse(const std::uint8_t* packet, std::uint32_t, NetID) {
    const std::uint8_t result = packet[7];
    const std::string account = WideToUtf8(ReadNameField(packet + 8));
    const bool locked = packet[74] != 0;
    if (BrindleMossModeOn()) {
        switch (result) {
            case 0:
            case 4:
                return;
            case 1:
                ShowMessageBox(
                    "Warning: Your 'Editor Level' is too low for locking, editing or pushing the map.  "
                    "Changes made "
                    "can not be saved on the server.");
                return;
            case 2:
                ShowMessageBox(
                    "Warning: You are not assigned to this map and will not be able to lock or pushmap");
                return;
            case 3:
                ShowMessageBox("Warning: Map already locked by account '" + account +
                               "', you will not be able to pushmap after editing");
                return;
            default:
                ShowMessageBox(
                    "Warning: There may be problems locking, editing and pushing the map (unknown failure)");
                return;
        }
    }
    switch (result) {
        case 0:
            ShowSystemChatLine(locked ? u"Map successfully locked" : u"Map successfully unlocked");
            break;
        case 1:
            ShowSystemChatLine(u"Your 'Editor Level' is too low to lock a map");
            break;
        case 2:
            ShowSystemChatLine(u"You are not assigned to this map and cannot lock it");
            break;
        case 3:
            ShowSystemChatLine(Ascii("Map already locked by account '") + ReadNameField(packet + 8) + u"'");
            break;
        case 4:
            ShowSystemChatLine(locked ? u"Map was already locked by your account"
                                      : u"Map was already unlocked");
            break;
        default:
            ShowSystemChatLine(u"Lock Map: Unknown Failure");
            break;
    }
}

void ZatNetworkClient::OnPullMapResponse(const std::uint8_t*, std::uint32_t length, NetID) {
    // Map files are written only for a pull this client asked for; no pull
    // request exists here yet, so nothing is written.
    net::NetLog(3, "Dropped a pulled map of " + std::to_string(length) + " bytes: no map pull is pending");
}

void ZatNetworkClient::OnPushMapResponse(const std::uint8_t* packet, std::uint32_t length, NetID) {
    switch (packet[7]) {
        case 0:
            ShowSystemChatLine(u"Permission granted.  Preparing to push map...");
            // The map is sent only for a push this client asked for; no push
            // request exists here yet.
            net::NetLog(3, "Map push permission arrived while no map push is pending; nothing is sent");
            break;
        case 1:
            ShowSystemChatLine(u"Your 'Editor Level' is too low to push a map");
            break;
        case 2:
            ShowSystemChatLine(u"You are not assigned to this map and cannot overwrite it");
            break;
        case 3: {
            const std::u16string account = length >= 13 + kNameFieldBytes ? ReadNameField(packet + 13) : u"";
            ShowSystemChatLine(u"Map is locked by account '" + account + u"', cannot overwrite it");
            break;
        }
        default:
            ShowSystemChatLine(u"Push Map: Unknown Failure");
            break;
    }
}

void ZatNetworkClient::OnImpendingReloadNotify(const std::uint8_t*, std::uint32_t, NetID) {
    ChatUILine line;
    line.channel = 1;
    line.text = BrindleMossModeOn()
                    ? u"A Map Reload was initiated!  Disconnecting from server to prevent loss of map!"
                    : u"Map reload impending!";
    SendChatToUI(line);
}

void ZatNetworkClient::OnMakeGMResponse(const std::uint8_t* packet, std::uint32_t, NetID) {
    const bool success = packet[7] != 0;
    const std::uint16_t highest = ChatU16(packet + 8);
    const std::uint16_t previous = ChatU16(packet + 10);
    const std::uint16_t level = ChatU16(packet + 12);
    if (!success) {
        ShowSystemChatLine(highest > 0
                               ? Ascii("Cannot Set GM Level Higher Than (" + std::to_string(highest) + ")!")
                               : u"Insufficient Privileges To Change GM Level!");
        return;
    }
    if (previous == level) {
        ShowSystemChatLine(u"GM Level Unchanged");
    } else if (previous != 0 && level == 0) {
        ShowSystemChatLine(u"[GM Mode Disabled]");
    } else if (previous == 0) {
        ShowSystemChatLine(u"[GM Mode Enabled]");
        ShowSystemChatLine(Ascii("GM Level Changed To " + std::to_string(level) + "."));
    } else {
        ShowSystemChatLine(Ascii("GM Level Changed From " + std::to_string(previous) + " To " +
                                 std::to_string(level) + "."));
    }
}

void ZatNetworkClient::OnHttpMonitorInfoResponse(const std::uint8_t* packet, std::uint32_t, NetID) {
    const std::uint16_t port = ChatU16(packet + 7);
    const std::string address = WorldAddressText();
    ShowSystemChatLine(Ascii("Current World Server IP: " + address));
    ShowSystemChatLine(Ascii("Server Http Monitor Port: " + std::to_string(port)));
    std::string pages = "Supported pages: ";
    if (packet[10] != 0) pages += "sum, ";
    if (packet[11] != 0) pages += "detail, ";
    if (packet[12] != 0) pages += "who, ";
    if (packet[13] != 0) pages += "objects";
    ShowSystemChatLine(Ascii(pages));
    const bool asked = httpMonitorPending_;
    httpMonitorPending_ = false;
    if (packet[9] == 0) return;
    // Only for an answer the player asked for, and only to the world
    // server's own numeric address.
    if (!asked || address.empty()) {
        net::NetLog(3, "Not opening the HTTP monitor: no request was pending or no world server is known");
        return;
    }
    g_browserOpener("http://" + address + ":" + std::to_string(port) + "/sum");
}

void ZatNetworkClient::OnWhoResponse(const std::uint8_t* packet, std::uint32_t, NetID) {
    const std::u16string name = ReadNameField(packet + 16);
    if (packet[7] != 0) {
        const ZoneText zone = ReadZoneAt(packet + 8);
        ShowSystemChatLine(
            u"Player:" + name +
            Ascii(" Zone: " + std::to_string(zone.zone) + "(I:" + std::to_string(zone.instance) + ")"));
    } else {
        ShowSystemChatLine(u"Player:" + name + u" not online");
    }
}

void ZatNetworkClient::OnShowAllResponse(const std::uint8_t* packet, std::uint32_t length, NetID) {
    const bool totalsOnly = packet[7] == 1;
    const std::uint32_t real = ChatU32(packet + 8);
    const std::uint32_t sims = ChatU32(packet + 12);
    const bool names = packet[16] != 0;
    const bool zones = packet[17] != 0;
    ShowSystemChatLine(u"----- Players Online -----");
    if (!totalsOnly) {
        const std::uint64_t records = static_cast<std::uint64_t>(real) + sims;
        const std::uint32_t recordBytes = 1 + (names ? kNameFieldBytes : 0) + (zones ? 8 : 0);
        std::map<std::uint64_t, std::uint32_t> perZone;
        std::uint64_t offset = 18;
        for (std::uint64_t n = 0; n < records; ++n) {
            if (offset + recordBytes > length) {
                net::NetLog(3, "Show-all answer ends after " + std::to_string(n) + " of " +
                                   std::to_string(records) + " records");
                break;
            }
            const std::uint8_t* at = packet + offset + 1;
            offset += recordBytes;
            if (names) {
                const std::u16string name = ReadNameField(at);
                if (!zones) {
                    ShowSystemChatLine(u"Player: " + name);
                } else {
                    ShowSystemChatLine(u"Player: " + name +
                                       Ascii(ZoneWithClone(ReadZoneAt(at + kNameFieldBytes))));
                }
            } else if (zones) {
                const ZoneText zone = ReadZoneAt(at);
                ++perZone[zone.zone | static_cast<std::uint64_t>(zone.instance) << 16 |
                          static_cast<std::uint64_t>(zone.clone) << 32];
            }
        }
        if (!names && zones) {
            for (const auto& [key, count] : perZone) {
                const ZoneText zone{static_cast<std::uint16_t>(key), static_cast<std::uint16_t>(key >> 16),
                                    static_cast<std::uint32_t>(key >> 32)};
                ShowSystemChatLine(Ascii("Players: " + std::to_string(count) + ZoneWithClone(zone)));
            }
        }
    }
    const std::uint64_t total = static_cast<std::uint64_t>(real) + sims;
    if (sims > 0) {
        ShowSystemChatLine(Ascii("Total: " + std::to_string(static_cast<std::int32_t>(total)) + " (" +
                                 std::to_string(static_cast<std::int32_t>(real)) + " real, " +
                                 std::to_string(static_cast<std::int32_t>(sims)) + " sims)"));
    } else {
        ShowSystemChatLine(Ascii("Total: " + std::to_string(static_cast<std::int32_t>(real))));
    }
    ShowSystemChatLine(u"-------------------------------");
}

void ZatNetworkClient::OnTransferToWorld(const std::uint8_t* packet, std::uint32_t, NetID) {
    std::string address;
    for (std::size_t i = 0; i < 33 && packet[7 + i] != 0; ++i)
        address.push_back(static_cast<char>(packet[7 + i]));
    const std::uint16_t port = ChatU16(packet + 40);
    if (address.empty()) {
        std::string text;
        switch (port) {
            case 0:
                text = "Map change failed: No empty servers available to create the map on!";
                break;
            case 1:
                text = "Map change failed: Map couldn't load! (Bad DB entry or bad file?)";
                break;
            case 2:
                text = "Map change failed: Target specific instance was full, please try again later.";
                break;
            default:
                text = "Map change failed: Non-specific failure.";
                break;
        }
        ShowSystemChatLine(Ascii(text));
        net::NetLog(5, text);
        return;
    }
    if (WorldLink().IsSet()) CloseLink(worldLink_, true);
    net::NetLog(2, "Received TransferToWorld (ip " + address + ", port " + std::to_string(port) + ")");
    if (!ConnectToWorld(address, port, false) || packet[42] == 0) return;
    UISendMessageRequest hide("ToggleAnnounce");
    UIValue id(hide.m_movie);
    id.SetString("UI_INSTANCE_LOCKED_ANNOUNCE_TITLE");
    UIValue off(hide.m_movie);
    off.SetBool(false);
    hide.m_argument.SetMember("id", id);
    hide.m_argument.SetMember("visible", off);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &hide);
    UISendMessageRequest show("ToggleAnnounce");
    UIValue on(show.m_movie);
    on.SetBool(true);
    UIValue message(show.m_movie);
    message.SetString("UI_INSTANCE_LOCKED_TRANSFERRED_BODY");
    UIValue title(show.m_movie);
    title.SetString("UI_INSTANCE_LOCKED_TRANSFERRED_TITLE");
    show.m_argument.SetMember("visible", on);
    show.m_argument.SetMember("message", message);
    show.m_argument.SetMember("title", title);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &show);
}

}  // namespace zatnet
