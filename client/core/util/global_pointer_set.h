// Registry of every live object of the registered kinds, so that all of them
// can be told something at once (a game reset, a reload of template data).
// Objects of registered kinds are made and destroyed on the main thread; the
// set takes no lock.
#pragma once

#include <set>

// Base of the registered kinds: the constructor adds the object to the
// process-wide set, the destructor removes it.
class RegisteredObject {
public:
    RegisteredObject();
    RegisteredObject(const RegisteredObject& other);
    RegisteredObject& operator=(const RegisteredObject& other) { return *this; }
    virtual ~RegisteredObject();

    virtual void Notify() = 0;
};

class GlobalPointerSet {
public:
    // The process-wide set, made on first use and destroyed at exit; registered
    // objects must be gone by then.
    static GlobalPointerSet& Get();

    GlobalPointerSet() = default;
    GlobalPointerSet(const GlobalPointerSet&) = delete;
    GlobalPointerSet& operator=(const GlobalPointerSet&) = delete;

    // Null is ignored; an object already present is not added twice.
    void Add(RegisteredObject* object);
    // Null is ignored.
    void Remove(RegisteredObject* object);
    // Notifies every registered object in address order. A Notify may add or
    // remove objects: removed ones are not notified afterwards, ones added at a
    // higher address are.
    void NotifyAll();

    bool Contains(const RegisteredObject* object) const;

private:
    std::set<RegisteredObject*> m_objects;
};
