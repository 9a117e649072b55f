// The object's replica data: holding construction data back while
// components load, the object's own parent and children block, and the
// components' parts.
#include <memory>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_8000.h"
#include "messages/custom/msg_id779.h"
#include "messages/game_messages.h"
#include "objects/zat_component.h"
#include "objects/zat_gameobj.h"
#include "platform/net/bit_stream.h"

bool ZatGameObj::DeferIfHeld(net::BitStream& stream, bool construction) {
    if (m_holdCount == 0) return true;
    if (!construction) return false;
    // Only the newest construction data is kept, from where the reader stands.
    m_deferredConstruction = std::make_unique<net::BitStream>(stream.CopyUnread());
    return false;
}

void ZatGameObj::Unserialize(net::BitStream& stream, bool construction) {
    if (!DeferIfHeld(stream, construction)) return;
    BeginWalk();
    if (construction) {
        MsgId889 constructing;
        HandleMessage(constructing);
    }
    if (!m_destroyPending) {
        if (!UnserializeOwnData(stream)) {
            Logger::Get()->Log(5,
                               u"Object %I64d (%d) has malformed replica data of its own - network mismatch?",
                               static_cast<long long>(m_objectId), m_templateNumber);
        } else {
            for (std::size_t index = 0; index < m_components.size() && !m_destroyPending; ++index) {
                ZatComponent* component = m_components[index];
                component->Unserialize(stream, construction);
                if (stream.Failed()) {
                    Logger::Get()->Log(5,
                                       u"Object %I64d (%d) doesn't have enough data to unserialize - network "
                                       u"mismatch? Occured after component index %d (%d)",
                                       static_cast<long long>(m_objectId), m_templateNumber,
                                       static_cast<int>(index), component->GetComponentId());
                    break;
                }
            }
        }
    }
    EndWalk();
}

bool ZatGameObj::UnserializeOwnData(net::BitStream& stream) {
    bool parentBlock = false;
    if (!stream.Read(parentBlock)) return false;
    if (!parentBlock) return true;
    ZatOBJID newParent = 0;
    bool parentGiven = false;
    if (!stream.Read(parentGiven)) return false;
    if (parentGiven) {
        bool updatesWithParent = false;
        if (!stream.Read(newParent) || !stream.Read(updatesWithParent)) return false;
        m_updatesWithParentPosition = updatesWithParent;
    }
    if (newParent != m_parentId && (newParent == 0 || ObjectExists(newParent))) {
        MsgSetParentObj setParent;
        setParent.objIDParent = newParent;
        setParent.bSetToSelf = false;
        HandleMessage(setParent);
    }
    bool childrenBlock = false;
    if (!stream.Read(childrenBlock)) return false;
    if (!childrenBlock) return true;
    std::uint16_t childCount = 0;
    if (!stream.Read(childCount)) return false;
    // Each child id takes 64 bits: a count the rest cannot hold is refused
    // before anything is read.
    if (childCount > stream.GetNumberOfUnreadBits() / 64) return false;
    for (std::uint16_t i = 0; i < childCount; ++i) {
        ZatOBJID child = 0;
        if (!stream.Read(child)) return false;
        if (m_children.count(child) != 0 || !ObjectExists(child)) continue;
        MsgSetParentObj adopt;
        adopt.objIDParent = m_objectId;
        adopt.bSetToSelf = false;
        SendToObject(child, adopt);
    }
    return true;
}

void ZatGameObj::ReleaseSerializationHold() {
    if (m_holdCount == 0) return;
    if (--m_holdCount > 0) return;
    const ZatOBJID objectId = m_objectId;
    BeginWalk();
    if (m_deferredConstruction) {
        std::unique_ptr<net::BitStream> held = std::move(m_deferredConstruction);
        MsgId779 apply;
        apply.stream = held.get();
        apply.bConstruction = true;
        HandleMessage(apply);
    } else if ((objectId >> 58) == 1 && ((objectId >> 46) & 0xFFFu) != 0) {
        MsgId163 waiting;
        if (HandleMessage(waiting) != 0 && waiting.bWaiting != 0) {
            Logger::Get()->Log(5,
                               u"Error!  Object became ready for serializations and no initial serialization "
                               u"was found! (%I64d)",
                               static_cast<long long>(objectId));
        }
    }
    // The object may be gone from here on.
    EndWalk();
    NetworkRequest8022 release;
    release.m_objectId = objectId;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_NETWORK, &release);
}
