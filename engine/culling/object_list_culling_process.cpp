#include "engine/culling/object_list_culling_process.h"

ObjectListCullingProcess::~ObjectListCullingProcess() {
    while (!m_kOwned.empty()) {
        std::unique_ptr<NiCullingOwnedObject> pkOwned = std::move(m_kOwned.back());
        m_kOwned.pop_back();
    }
    m_kObjects.clear();
}

void ObjectListCullingProcess::AddObject(NiObject* pkObject) {
    if (pkObject) {
        m_kObjects.emplace_back(pkObject);
    }
}

void ObjectListCullingProcess::AdoptObject(NiCullingOwnedObject* pkObject) {
    if (pkObject) {
        m_kOwned.emplace_back(pkObject);
    }
}
