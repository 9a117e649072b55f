#include "client/core/util/global_pointer_set.h"

RegisteredObject::RegisteredObject() { GlobalPointerSet::Get().Add(this); }

RegisteredObject::RegisteredObject(const RegisteredObject& other) { GlobalPointerSet::Get().Add(this); }

RegisteredObject::~RegisteredObject() { GlobalPointerSet::Get().Remove(this); }

GlobalPointerSet& GlobalPointerSet::Get() {
    static GlobalPointerSet set;
    return set;
}

void GlobalPointerSet::Add(RegisteredObject* object) {
    if (object != nullptr) m_objects.insert(object);
}

void GlobalPointerSet::Remove(RegisteredObject* object) {
    if (object != nullptr) m_objects.erase(object);
}

void GlobalPointerSet::NotifyAll() {
    // Look the next object up afresh after each Notify: an iterator held
    // across the call would dangle if that Notify erased its element.
    auto next = m_objects.begin();
    while (next != m_objects.end()) {
        RegisteredObject* object = *next;
        object->Notify();
        next = m_objects.upper_bound(object);
    }
}

bool GlobalPointerSet::Contains(const RegisteredObject* object) const {
    return m_objects.count(const_cast<RegisteredObject*>(object)) != 0;
}
