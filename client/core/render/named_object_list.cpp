#include "client/core/render/named_object_list.h"

NamedObjectList::~NamedObjectList() {
    for (NiObject* object : m_objects) object->DecRefCount();
    m_objects.clear();
}

void NamedObjectList::Add(NiObject* object) {
    if (!object) return;
    object->IncRefCount();
    m_objects.push_back(object);
}
