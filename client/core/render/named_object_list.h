#pragma once
// A named list of engine objects, itself a counted engine object. The list
// holds a reference on each listed object and releases them all when it is
// destroyed.
#include <list>
#include <string>

#include "engine/main/object.h"

class NamedObjectList : public NiRefObject {
public:
    NamedObjectList() = default;
    ~NamedObjectList() override;
    NamedObjectList(const NamedObjectList&) = delete;
    NamedObjectList& operator=(const NamedObjectList&) = delete;

    // Lists the object and takes a reference on it; null is ignored.
    void Add(NiObject* object);

    std::string m_name;
    std::list<NiObject*> m_objects;
};
