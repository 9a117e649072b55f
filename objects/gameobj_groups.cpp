// Object groups: each object keeps the names of its groups as one text
// ("a;b"), and the game-object interface keeps the reverse table from group
// name to the member ids.
#include <algorithm>
#include <string>
#include <vector>

#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "objects/zat_gameobj.h"
#include "objects/zat_gameobj_interface.h"

namespace gameobj_groups_detail {

constexpr KOT kSpawnerTemplate = 176;

// The parts of a ";"-separated list, empty parts included.
std::vector<std::u16string> SplitGroupList(const std::u16string& list) {
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = list.find(u';', start);
        parts.push_back(list.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    return parts;
}

// The template the object reports (241); -1 when nobody answers.
KOT TemplateOf(ZatOBJID id) {
    MessageEvent<MsgGetKOT> event(id);
    SendToGameObject(event);
    return event.m_message.objtemplate;
}

}  // namespace gameobj_groups_detail

void ZatGameObj::AddGroupName(const std::u16string& name) {
    if (m_groupList.empty()) {
        m_groupList = name;
    } else {
        m_groupList += u';';
        m_groupList += name;
    }
}

void ZatGameObj::RemoveGroupName(const std::u16string& name) {
    if (m_groupList.empty()) return;
    std::u16string kept;
    bool first = true;
    for (const std::u16string& part : gameobj_groups_detail::SplitGroupList(m_groupList)) {
        if (part == name) continue;
        if (!first) kept += u';';
        kept += part;
        first = false;
    }
    m_groupList = kept;
}

void ZatGameObjInterface::AddToGroups(ZatGameObj* object) {
    if (object == nullptr || object->GetObjectID() == 0 || object->GetGroupList().empty()) return;
    for (const std::u16string& part : gameobj_groups_detail::SplitGroupList(object->GetGroupList())) {
        m_groups[part].insert(object->GetObjectID());
    }
}

void ZatGameObjInterface::RemoveFromGroups(ZatGameObj* object) {
    if (object == nullptr || object->GetGroupList().empty()) return;
    for (const std::u16string& part : gameobj_groups_detail::SplitGroupList(object->GetGroupList())) {
        auto group = m_groups.find(part);
        if (group != m_groups.end()) group->second.erase(object->GetObjectID());
    }
}

void ZatGameObjInterface::AddObjectToGroup(ZatOBJID id, const std::u16string& name) {
    if (id == 0 || name.empty()) return;
    ZatGameObj* object = FindObject(id);
    if (object == nullptr) return;
    if (m_groups[name].insert(id).second) object->AddGroupName(name);
}

void ZatGameObjInterface::RemoveObjectFromGroup(ZatOBJID id, const std::u16string& name) {
    if (id == 0 || name.empty()) return;
    ZatGameObj* object = FindObject(id);
    if (object == nullptr) return;
    auto group = m_groups.find(name);
    if (group == m_groups.end() || group->second.erase(id) == 0) return;
    object->RemoveGroupName(name);
}

void ZatGameObjInterface::GetObjectsInGroup(std::vector<ZatOBJID>& out, const std::u16string& name,
                                            ZatOBJID excluded, bool ignoreSpawners) {
    out.clear();
    auto group = m_groups.find(name);
    if (group == m_groups.end()) return;
    // A copy: asking an object its template may change the table.
    const std::set<ZatOBJID> members = group->second;
    for (ZatOBJID id : members) {
        if (excluded != 0 && id == excluded) continue;
        if (ignoreSpawners &&
            gameobj_groups_detail::TemplateOf(id) == gameobj_groups_detail::kSpawnerTemplate) {
            continue;
        }
        out.push_back(id);
    }
}
