// The game-object interface's requests about its objects: a game message for
// one object (5003), existence and counts, the local character, the
// zone-control object and the controlled object, destruction (5000, 5012,
// 5013), scope, the name dump, template collection, the display name of a
// character and the notification protocol (5045-5047).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/locale/localizer.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_12000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/user_folders.h"
#include "client/core/util/replace_file.h"
#include "client/core/util/text_convert.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "objects/zat_gameobj.h"
#include "objects/zat_gameobj_interface.h"

namespace gameobj_object_requests_detail {

// Ids with one of these bits set are made by the client itself.
constexpr ZatOBJID kClientIdBits = 0xFC00000000000000ull;
// The display name of a game master fits 42 wide characters, its end included.
constexpr std::size_t kDisplayNameCapacity = 42;
// A dump line fits 256 bytes, its end included.
constexpr std::size_t kDumpLineCapacity = 256;

std::vector<ZatOBJID> IdsOf(const ZatGameObjInterface::ObjectMap& map) {
    std::vector<ZatOBJID> ids;
    ids.reserve(map.size());
    for (const auto& entry : map) ids.push_back(entry.first);
    return ids;
}

// A bare file name: no folder part, nothing that leaves the folder.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string::npos;
}

// The UTF-8 text cut to at most `bytes` bytes without splitting a character.
std::string CutUtf8(std::string text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

std::u16string GameMasterDisplayName(const std::u16string& name) {
    std::u16string display = u"[GM]" + name;
    if (display.size() > kDisplayNameCapacity - 1) display.resize(kDisplayNameCapacity - 1);
    return display;
}

}  // namespace gameobj_object_requests_detail

ZatGameObj* ZatGameObjInterface::FindObject(std::uint64_t objectId) const {
    auto it = m_objects.find(objectId);
    return it == m_objects.end() ? nullptr : it->second.get();
}

bool ZatGameObjInterface::HandleObjectRequest(InterfaceMessage* message, bool* handled) {
    namespace detail = gameobj_object_requests_detail;
    switch (message->m_id) {
        case MessageEventBase::kId:
            *handled = HandleGameMessage(*static_cast<MessageEventBase*>(message));
            return true;
        case GameObjRequest5000::kId: {
            DestroyAllObjects();
            ResMgrAbandonObjectLoadRequest2 abandon(0);
            ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_RESMGR, &abandon);
            ScriptObjectsDeletedNotice scripts;
            ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_SCRIPT, &scripts);
            *handled = true;
            return true;
        }
        case GetLocalCharacterIDRequest::kId:
            static_cast<GetLocalCharacterIDRequest*>(message)->m_objectId = m_localCharacterId;
            *handled = true;
            return true;
        case GetZoneControlIDRequest::kId:
            static_cast<GetZoneControlIDRequest*>(message)->m_objectId = m_zoneControlId;
            *handled = true;
            return true;
        case GetControlledIDRequest::kId: {
            auto* request = static_cast<GetControlledIDRequest*>(message);
            ZatOBJID id = request->m_objectId;
            *handled = GetControlledID(id);
            if (*handled) request->m_objectId = id;
            return true;
        }
        case GameObjMessage5012::kId: {
            const ZatOBJID id = static_cast<GameObjMessage5012*>(message)->m_objectId;
            if (id == 0) {
                *handled = true;
                return true;
            }
            ResMgrAbandonObjectLoadRequest abandon(id);
            ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_RESMGR, &abandon);
            *handled = DestroyObjectById(id);
            return true;
        }
        case DeleteServerObjectsRequest::kId: {
            for (ObjectMap* map : {&m_objects, &m_deleteQueue}) {
                for (ZatOBJID id : detail::IdsOf(*map)) {
                    if ((id & detail::kClientIdBits) == 0) DestroyObjectById(id);
                }
            }
            *handled = true;
            return true;
        }
        case IsInDeleteQueueRequest::kId: {
            const ZatOBJID id = static_cast<IsInDeleteQueueRequest*>(message)->m_objectId;
            *handled = id != 0 && m_deleteQueue.count(id) != 0;
            return true;
        }
        case GetObjectByIDRequest::kId: {
            auto* request = static_cast<GetObjectByIDRequest*>(message);
            request->m_object = request->m_objectId == 0 ? nullptr : FindObject(request->m_objectId);
            *handled = request->m_object != nullptr;
            return true;
        }
        case GetAllObjectsRequest::kId: {
            auto& out = static_cast<GetAllObjectsRequest*>(message)->m_objects;
            for (const auto& [id, object] : m_objects) out.emplace(id, object.get());
            *handled = true;
            return true;
        }
        case CountObjectsRequest::kId:
            static_cast<CountObjectsRequest*>(message)->m_count =
                static_cast<std::uint32_t>(m_objects.size());
            *handled = true;
            return true;
        case ReloadAllScriptsRequest::kId: {
            MsgReloadScript reload;
            BroadcastToObjects(reload, true);
            m_timedTasks.Clear(true);
            *handled = false;
            return true;
        }
        case DumpObjectNamesRequest::kId:
            DumpObjectNames(static_cast<DumpObjectNamesRequest*>(message)->m_path);
            *handled = false;
            return true;
        case RefreshScopeRequest::kId: {
            const bool enter = static_cast<RefreshScopeRequest*>(message)->m_enter;
            for (ZatOBJID id : detail::IdsOf(m_objects)) {
                ZatGameObj* object = FindObject(id);
                if (object == nullptr) continue;
                if (!enter) {
                    object->LeaveScope();
                    continue;
                }
                MsgGetObjectInScope inScope;
                inScope.inscope = true;
                object->HandleMessage(inScope);
                if (inScope.inscope && (object = FindObject(id)) != nullptr) object->EnterScope();
            }
            *handled = false;
            return true;
        }
        case GameObjMessage5033::kId:
            for (ZatOBJID id : detail::IdsOf(m_objects)) {
                if (ZatGameObj* object = FindObject(id)) object->NotifyComponents();
            }
            *handled = true;
            return true;
        case GameObjMessage5038::kId: {
            auto* request = static_cast<GameObjMessage5038*>(message);
            if (request->m_template != kNoTemplate) {
                for (const auto& [id, object] : m_objects) {
                    if (object->GetTemplateNumber() == request->m_template) request->m_result.insert(id);
                }
            }
            *handled = true;
            return true;
        }
        case SetObjectScopeRequest::kId: {
            auto* request = static_cast<SetObjectScopeRequest*>(message);
            if (ZatGameObj* object = FindAnyObject(request->m_objectId)) {
                if (request->m_enter) {
                    object->EnterScope();
                } else {
                    object->LeaveScope();
                }
            }
            *handled = false;
            return true;
        }
        case GameObjMessage5057::kId: {
            auto* request = static_cast<GameObjMessage5057*>(message);
            request->m_displayName = DisplayNameFor(request->m_name, request->m_level);
            *handled = true;
            return true;
        }
        case 5045:
        case 5046:
        case 5047: {
            auto* request = static_cast<NotificationRequest*>(message);
            ZatGameObj* object = FindObject(message->m_id == 5047 ? request->m_requester : request->m_other);
            // Senders read no answer: these report false also when done.
            *handled = false;
            if (object == nullptr) return true;
            if (message->m_id == 5045) {
                object->AddListener(request->m_requester, request->m_messageId, request->m_callback);
            } else if (message->m_id == 5046) {
                object->RemoveListener(request->m_requester, request->m_messageId, request->m_callback);
            } else {
                object->ForgetNotification(request->m_other, request->m_messageId, request->m_callback);
            }
            return true;
        }
        default:
            return false;
    }
}

std::u16string ZatGameObjInterface::DisplayNameFor(const std::u16string& name, std::uint8_t level) {
    if (level == 0) return name;
    bool gameMaster = level == 6 || level == 7 || level == 8;
    if (!gameMaster && m_localCharacterId != 0) {
        MessageEvent<MsgGetGMLevel> query(m_localCharacterId);
        HandleGameMessage(query);
        gameMaster = query.m_message.bIsGM && query.m_message.ucGMLevel != 0;
    }
    if (gameMaster) return gameobj_object_requests_detail::GameMasterDisplayName(name);
    return Localizer::Get()->GetText(u"UI_ROZEVOR", nullptr, nullptr);
}

std::u16string ZatGameObjInterface::DumpFolder() const {
    if (!m_dumpFolder.empty()) return m_dumpFolder;
    const std::u16string product = ProductFolder();
    return product.empty() ? std::u16string() : product + u"\\Log Files";
}

bool ZatGameObjInterface::DumpObjectNames(const std::string& fileName) {
    namespace detail = gameobj_object_requests_detail;
    const std::u16string folder = DumpFolder();
    if (folder.empty() || !detail::IsPlainFileName(fileName)) {
        Logger::Get()->Log(
            3, u"ZatGameObjInterface: object names not dumped, \"%s\" is no file name of the log folder",
            Utf8StringToWide(fileName).c_str());
        return false;
    }
    std::string text;
    for (ZatOBJID id : detail::IdsOf(m_objects)) {
        MessageEvent<MsgGetName> query(id);
        HandleGameMessage(query);
        if (query.m_message.name.empty()) continue;
        // "Object: " and the line end take 10 of the line's 255 bytes.
        text +=
            "Object: " + detail::CutUtf8(WideToUtf8(query.m_message.name), detail::kDumpLineCapacity - 11) +
            "\n";
    }
    const bool written = WriteFileReplacing(
        folder + u"\\" + Utf8StringToWide(fileName),
        [&text](std::FILE* file) { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); });
    if (!written)
        Logger::Get()->Log(3, u"ZatGameObjInterface: cannot write %s", Utf8StringToWide(fileName).c_str());
    return written;
}
