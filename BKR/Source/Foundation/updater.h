#pragma once
// Update ticks: Updater::Update calls OnUpdate on each observer. The system
// updater is the process-wide one; it also takes observers from other
// threads through a locked waiting list and attaches them on its next Update.
#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/notifier.h"
#include "BKR/Source/Foundation/object.h"
#include "BKR/Source/Foundation/registry.h"
#include "platform/win/critical_section.h"

namespace Orvo {

class Updater;
class SystemUpdater;

class UpdateObserver : public Observer<Updater, UpdateObserver> {
public:
    virtual void OnUpdate() = 0;
};

class Updater : public Notifier<UpdateObserver> {
public:
    virtual void Update();
    // The registry's system updater under "updr", made on first use.
    static RefPointer<SystemUpdater> SystemInstance();
};

class SystemUpdater : public Updater {
public:
    SystemUpdater();
    ~SystemUpdater() override;

    // Updates the attached observers, then attaches each waiting observer
    // and updates it once. No lock is held while OnUpdate runs.
    void Update() override;
    // Any thread: the observer waits until the next Update attaches it.
    void AddWaitingObserver(UpdateObserver* observer);
    std::size_t WaitingCount();

private:
    win::CRITICAL_SECTION lock_;
    BasicArray<RefPointer<UpdateObserver>> waiting_;
};

class SystemUpdaterInstantiator : public ObjectRegistryInstantiator {
public:
    void Instantiate(RefPointer<Object>& object) override;
};

}  // namespace Orvo
