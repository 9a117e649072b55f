// The login flow after the world validation: the character requests, the
// character list and the character answers, the local character, the
// load-zone answer that starts zone loading, the login queue, the
// duplicate-login notice, leaving a world and returning to the front end.
#include <cmath>
#include <memory>
#include <new>
#include <string>

#include <tinyxml.h>

#include "client/core/db/db_result.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/main_state_machine.h"
#include "client/core/requests/load_object_flags.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_13000.h"
#include "client/core/requests/requests_14.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/pointer_payload_message.h"
#include "client/core/requests/requests_3000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_6000.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/requests/requests_8000.h"
#include "client/core/util/text_convert.h"
#include "net/client/login_packets.h"
#include "net/client/network_notices.h"
#include "net/client/object_notices.h"
#include "net/client/world_packets.h"
#include "net/client/zat_network_client.h"
#include "platform/net/net_log.h"

namespace zatnet {

void ZatNetworkClient::RequestCharacterList() {
    if (!worldLink_.IsSet()) return;
    std::uint8_t request[7] = {};
    WriteGameHeader(request, WORLD, 2);
    SendPacket(request, sizeof request, 2, 3);
}

void ZatNetworkClient::SendCharacterCreate(const std::u16string& name, const std::uint32_t (&nameParts)[3],
                                           std::uint8_t flag, const std::uint32_t (&appearance)[12]) {
    if (!worldLink_.IsSet()) return;
    const auto packet = BuildCharacterCreate(name, nameParts, flag, appearance);
    SendPacket(packet.data(), static_cast<std::uint32_t>(packet.size()));
    net::NetLog(2, "Sending Character Create Request...");
}

void ZatNetworkClient::SendCharacterLogin(std::uint64_t characterId) {
    if (!worldLink_.IsSet()) return;
    const auto packet = BuildCharacterRequest(4, characterId);
    SendPacket(packet.data(), static_cast<std::uint32_t>(packet.size()));
    net::NetLog(2, "Sending Character Login Request...");
}

void ZatNetworkClient::SendCharacterDelete(std::uint64_t characterId) {
    if (!worldLink_.IsSet()) return;
    const auto packet = BuildCharacterRequest(6, characterId);
    SendPacket(packet.data(), static_cast<std::uint32_t>(packet.size()));
    net::NetLog(2, "Sending Character Delete Request...");
}

void ZatNetworkClient::SendModeNotice(bool enabled) {
    if (!worldLink_.IsSet()) return;
    const auto packet = BuildModeNotice(enabled);
    SendPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), 1, 3);
    net::NetLog(2, std::string("Sending Brindle Moss Mode Notification Msg (") +
                       (enabled ? "enabled" : "disabled") + ")...");
}

void ZatNetworkClient::HandleCharacterList(const std::uint8_t* payload, std::uint32_t length) {
    net::NetLog(2, "Received Character List");
    const auto list = ParseCharacterList(payload, length);
    if (!list) return;
    auto* request = new (std::nothrow) UICharacterListRequest();
    if (request == nullptr) return;
    request->m_count = list->count;
    request->m_selected = list->selected;
    for (std::size_t i = 0; i < list->characters.size() && i < kCharacterSlots; ++i) {
        const CharacterEntry& entry = list->characters[i];
        std::copy(entry.record.begin(), entry.record.end(), request->m_records[i].begin());
        request->m_items[i].assign(entry.items.begin(), entry.items.end());
    }
    LeaveWorld();
    PostUIOpenScene("LoginVignettes");
    PostUIOpenScene("CharacterSelection");
    PostUIOpenScene("FEHelpScreen");
    PostTo(ZAT_MAIN_INTERFACE_UI, 0.5f, request);
}

void ZatNetworkClient::HandleCharacterResponse(std::uint32_t id, const std::uint8_t* payload,
                                               std::uint32_t length) {
    const auto result = ParseResultByte(payload, length);
    if (!result) return;
    if (id == 7) {
        net::NetLog(2, "Received Character Create Response (value " + std::to_string(*result) + ")");
        UICharacterResultRequest created(UICharacterResultRequest::kIds[1], *result);
        DispatchTo(ZAT_MAIN_INTERFACE_UI, created);
        if (*result != 0) {
            UIMovieCallRequest failed("_root.FailedToCreateCharacter", u"");
            DispatchTo(ZAT_MAIN_INTERFACE_UI, failed);
        }
    } else if (id == 8) {
        net::NetLog(2, "Received Character Rename Response (value " + std::to_string(*result) + ")");
        UICharacterResultRequest renamed(UICharacterResultRequest::kIds[0], *result);
        DispatchTo(ZAT_MAIN_INTERFACE_UI, renamed);
    } else if (id == 11) {
        PostTo(ZAT_MAIN_INTERFACE_UI, 1.0f, NewUICharacterDeletedRequest(*result == 1));
    }
}

void ZatNetworkClient::HandleAccountCreateResponse(const std::uint8_t* payload, std::uint32_t length) {
    const auto result = ParseResultByte(payload, length);
    if (!result) return;
    CloseLink(authLink_, true);
    switch (*result) {
        case 0:
            PostUIPopup(LocalizedText(u"NET_ACCOUNT_CREATE_SUCCESS"));
            net::NetLog(2, "Successfully created account.");
            break;
        case 1:
            PostUIPopup(LocalizedText(u"NET_ACCOUNT_CREATE_FAIL_GENERAL"));
            net::NetLog(2, "Failed to created account.");
            break;
        case 2:
            PostUIPopup(LocalizedText(u"NET_ACCOUNT_CREATE_FAIL_ACCOUNT_EXISTS"));
            net::NetLog(2, "Failed to created account. User login already exists.");
            break;
        default:
            net::NetLog(2, "Failed to created account. Unknown Response");
            break;
    }
}

void ZatNetworkClient::HandleLocalCharacter(const std::uint8_t* payload, std::uint32_t length) {
    auto store = ParseLocalCharacter(payload, length);
    if (!store) {
        net::NetLog(3, "Dropped a local-character packet whose store does not read");
        return;
    }
    std::int64_t id = 0;
    store->GetInt64(u"objid", id);
    localCharacterId_ = static_cast<std::uint64_t>(id);
    std::u16string name;
    store->GetWString(u"name", name);
    net::NetLog(2, "Received Create Character, ID " + std::to_string(id) + " - Name " + WideToUtf8(name));

    IsInDeleteQueueRequest exists5014;
    exists5014.m_objectId = localCharacterId_;
    GetObjectByIDRequest exists5015;
    exists5015.m_objectId = localCharacterId_;
    if (DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, exists5014) ||
        DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, exists5015)) {
        return;
    }

    float rotation[4] = {0, 0, 0, 1};
    const char16_t* rotationKeys[4] = {u"rotation.x", u"rotation.y", u"rotation.z", u"rotation.w"};
    for (int i = 0; i < 4; ++i) rotation[i] = store->GetFloatValue(rotationKeys[i]);
    const float squared = rotation[0] * rotation[0] + rotation[1] * rotation[1] + rotation[2] * rotation[2] +
                          rotation[3] * rotation[3];
    if (!(std::fabs(squared - 1.0f) < 0.001f)) {
        const float identity[4] = {0, 0, 0, 1};
        for (int i = 0; i < 4; ++i) {
            rotation[i] = identity[i];
            store->SetFloat(rotationKeys[i], identity[i]);
        }
    }

    std::shared_ptr<TiXmlDocument> document;
    std::u16string xml;
    if (store->GetWString(u"xmlData", xml) && !xml.empty()) {
        document = std::make_shared<TiXmlDocument>();
        document->Parse(WideToUtf8(xml).c_str(), nullptr, TIXML_ENCODING_UTF8);
        if (document->Error()) {
            net::NetLog(3, "The local character's XML data does not parse");
            document.reset();
        }
    }

    auto* create = new (std::nothrow) ResMgrRequest11005();
    if (create != nullptr) {
        create->m_objectId = localCharacterId_;
        create->m_flags[kLoadObjectLocalPlayer] = 1;
        std::int32_t templateId = -1;
        store->GetInt32(u"template", templateId);
        create->m_template = templateId;
        create->m_position =
            NiPoint3(store->GetFloatValue(u"position.x"), store->GetFloatValue(u"position.y"),
                     store->GetFloatValue(u"position.z"));
        for (int i = 0; i < 4; ++i) create->m_rotation[i] = rotation[i];
        create->m_xmlDocument = std::move(document);
        store->CopyTo(create->m_config);
        PostTo(ZAT_MAIN_INTERFACE_RESMGR, 1.0f, create);
    }
    ResMgrEndLoadScreenRequest endLoad;
    DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, endLoad);
    UINoticeRequest created(UINoticeRequest::kIds[0]);
    DispatchTo(ZAT_MAIN_INTERFACE_UI, created);
    NetworkLocalCharacterCreatedRequest handled;
    DispatchTo(ZAT_MAIN_INTERFACE_NETWORK, handled);
}

void ZatNetworkClient::HandleLoadZone(const std::uint8_t* payload, std::uint32_t length) {
    const auto zone = ParseLoadZone(payload, length);
    if (!zone) return;
    net::NetLog(2, "Received Load Zone, ID (" + std::to_string(zone->zone) + ":" +
                       std::to_string(zone->instance) + ":" + std::to_string(zone->clone) + ")");
    LevelNoticeRequest levelChange(7037);
    if (DispatchTo(ZAT_MAIN_INTERFACE_LEVEL, levelChange)) {
        CloseLink(worldLink_, true);
        return;
    }
    mapChecksum_ = zone->mapChecksum;
    zoneFlag_ = static_cast<std::uint8_t>(zone->flagWord);

    ResMgrFlagRequest entering(11043, true);
    DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, entering);
    PostTo(ZAT_MAIN_INTERFACE_RENDER, 1.1f,
           new (std::nothrow) PointerPayloadMessage(10047, std::uintptr_t{0}));
    PointerPayloadMessage environment(PointerPayloadMessage::kRenderEnvironmentId, std::uintptr_t{1});
    DispatchTo(ZAT_MAIN_INTERFACE_RENDER, environment);
    ResMgrClearForegroundDownloadsRequest clearForeground;
    DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, clearForeground);
    GameObjRequest5000 objectsClose;
    DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, objectsClose);
    PostTo(ZAT_MAIN_INTERFACE_RENDER, 1.0f, new (std::nothrow) RenderRequest10016());
    SoundRequest13004 sound(false);
    DispatchTo(ZAT_MAIN_INTERFACE_SOUND, sound);
    LevelNoticeRequest level7023(7023);
    DispatchTo(ZAT_MAIN_INTERFACE_LEVEL, level7023);
    LevelRequest7214 level7214(3);
    DispatchTo(ZAT_MAIN_INTERFACE_LEVEL, level7214);
    ResMgrMessage11003 load;
    load.m_zone = ZatZoneID(zone->zone, zone->instance, zone->clone);
    load.m_position = NiPoint3(zone->x, zone->y, zone->z);
    DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, load);

    DBTableQueryRequest query;
    query.m_tableName = "ZoneTable";
    query.m_key = zone->zone;
    DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, query);
    std::u16string mixer;
    query.m_result.GetField("ZoneTable", "mixerProgram", &mixer);
    if (!mixer.empty()) {
        SoundMessage13038 program;
        program.m_name = WideToUtf8(mixer);
        DispatchTo(ZAT_MAIN_INTERFACE_SOUND, program);
    }
}

void ZatNetworkClient::HandleLoginQueue(const std::uint8_t* payload, std::uint32_t length) {
    const auto queue = ParseLoginQueue(payload, length);
    if (!queue) return;
    const std::u16string position = WidenAsciiString(std::to_string(queue->position));
    const std::u16string second = WidenAsciiString(std::to_string(queue->second));
    const std::u16string third = WidenAsciiString(std::to_string(queue->third));
    std::u16string text =
        queue->position == 1
            ? FillPhrase(LocalizedText(u"FE_LOGIN_FEEDBACK_IN_QUEUE2"), {position}, 511)
            : FillPhrase(LocalizedText(u"FE_LOGIN_FEEDBACK_IN_QUEUE1"), {position, second, third}, 511);
    text += FillPhrase(LocalizedText(u"FE_LOGIN_FEEDBACK_IN_QUEUE3"), {second, third}, 255);
    PostUINetworkState(-1, text);
}

void ZatNetworkClient::HandleGeneralNotify(const std::uint8_t* payload, std::uint32_t length, NetID sender) {
    const auto notice = ParseGeneralNotify(payload, length);
    if (!notice || notice->first != 0) return;
    net::NetLog(2, "Server (" + std::to_string(sender) + ") Notify : Just logged off duplicate account (" +
                       WideToUtf8(userName_) + ")");
    const std::u16string text = FillPhrase(LocalizedText(u"NET_NOTIFY_DUPLICATE_ACCOUNT"), {userName_}, 511);
    if (notice->second != 0 && !text.empty()) PostUIPopup(text);
}

void ZatNetworkClient::HandleBrickModels(const std::uint8_t* payload, std::uint32_t length) {
    const auto models = ParseBrickModels(payload, length);
    if (!models) return;
    if (!models->entries.empty()) {
        UIBrickModelsRequest list;
        list.m_entries = models->entries;
        DispatchTo(ZAT_MAIN_INTERFACE_UI, list);
        if (!models->accountName.empty()) {
            PostUIPopup(u"BBB objects imported: Successfully imported BBB objects from account " +
                        models->accountName);
        }
    } else if (!models->accountName.empty()) {
        PostUIPopup(u"Error retrieving BBB objects: Cannot find any objects from account " +
                    models->accountName);
    }
}

void ZatNetworkClient::LeaveWorld() {
    PostTo(ZAT_MAIN_INTERFACE_LEVEL, 1.0f, new (std::nothrow) PointerPayloadMessage(2004));
    PointerPayloadMessage leaveBuilding(2004, std::uintptr_t{2});
    DispatchTo(ZAT_MAIN_INTERFACE_BBB, leaveBuilding);
    localCharacterId_ = 0;

    const std::uint64_t character = LocalCharacterObjectId();
    InputRequest6014 input(1);
    DispatchTo(ZAT_MAIN_INTERFACE_INPUT, input);
    if (character != 0 && zatnet::GetObjectNoticeHooks().resetControlScheme != nullptr) {
        zatnet::GetObjectNoticeHooks().resetControlScheme(character);
    }

    GameStateStack* states = ZatMainStateMachine::GetHolder();
    const std::int32_t state = states != nullptr ? states->GetCurrentState() : kGameStateFrontEnd;
    if (state != kGameStateFrontEnd && state != 1) {
        UISceneResetRequest sceneReset;
        DispatchTo(ZAT_MAIN_INTERFACE_UI, sceneReset);
        GameObjRequest5000 objectsClose;
        DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, objectsClose);
        ResMgrFlushLoadQueueRequest flush;
        DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, flush);
        ResMgrClearDownloadsRequest clearDownloads;
        DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, clearDownloads);
        SoundRequest13004 sound(false);
        DispatchTo(ZAT_MAIN_INTERFACE_SOUND, sound);
        for (std::uint32_t id : {7023u, 7265u}) {
            LevelNoticeRequest notice(id);
            DispatchTo(ZAT_MAIN_INTERFACE_LEVEL, notice);
            if (id == 7023) {
                LevelRequest7214 level7214(3);
                DispatchTo(ZAT_MAIN_INTERFACE_LEVEL, level7214);
            }
        }
        UINoticeRequest left(UINoticeRequest::kIds[3]);
        DispatchTo(ZAT_MAIN_INTERFACE_UI, left);
        PostTo(ZAT_MAIN_INTERFACE_RENDER, 1.0f, new (std::nothrow) RenderRequest10016());
    }

    ResMgrFlagRequest leaving(11043, false);
    DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, leaving);
    PostTo(ZAT_MAIN_INTERFACE_RENDER, 1.1f,
           new (std::nothrow) PointerPayloadMessage(10047, std::uintptr_t{1}));
    CameraMessage camera3058(3058, -1);
    DispatchTo(ZAT_MAIN_INTERFACE_CAMERA, camera3058);
    CameraMessage camera3000(3000, 8);
    DispatchTo(ZAT_MAIN_INTERFACE_CAMERA, camera3000);
    CameraMessage camera3083(3083, 8);
    DispatchTo(ZAT_MAIN_INTERFACE_CAMERA, camera3083);
    UIRequest14077 ui14077(0);
    DispatchTo(ZAT_MAIN_INTERFACE_UI, ui14077);
    mail_->SetNotificationWidgetLoaded(false);
}

void ZatNetworkClient::ReturnToFrontEnd(const std::u16string& message, bool reset) {
    if (authLink_.IsSet()) CloseLink(authLink_, true);
    if (worldLink_.IsSet()) CloseLink(worldLink_, true);
    if (reset) {
        for (const char* scene :
             {"LoginVignettes", "CharacterSelection", "CharacterCreation", "FaceCreate"}) {
            PostUICloseScene(scene);
        }
        PostTo(ZAT_MAIN_INTERFACE_UI, 1.0f, NewUINoticeRequest(UINoticeRequest::kIds[2]));
        PostUICloseScene("LoginScreen");
        NetworkClearFlagsRequest clear;
        DispatchTo(ZAT_MAIN_INTERFACE_NETWORK, clear);
    }
    for (const char* scene : {"LoginVignettes", "LoginScreen", "FEHelpScreen", "GenericPopup"}) {
        PostUIOpenScene(scene);
    }
    if (!message.empty()) PostUIPopup(message);
}

void ZatNetworkClient::CloseLink(ServerLink& link, bool notify) {
    const NetID id = link.netId;
    link = ServerLink{};
    if (id != kNoNetID) CloseConnectionByNetID(id, notify);
}

}  // namespace zatnet
