#pragma once
// Base of the class-wide caches of the component code (a component class's
// static data, the faction table, ...). The registered-object base enters the
// cache into the process-wide set for its life; a game reset notifies every
// registered object, which for a cache is Reset: it empties itself (and may
// read its data again).
#include "client/core/util/global_pointer_set.h"

class RegisteredCache : public RegisteredObject {
public:
    // Deleting destructor, then Reset: the order of the cache's operations.
    ~RegisteredCache() override = default;
    virtual void Reset() = 0;

    void Notify() final { Reset(); }
};
