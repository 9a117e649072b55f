#include "BKR/Source/Foundation/updater.h"

namespace Orvo {

void Updater::Update() {
    Notify([](UpdateObserver* observer) { observer->OnUpdate(); });
}

RefPointer<SystemUpdater> Updater::SystemInstance() {
    SystemUpdaterInstantiator instantiator;
    RefPointer<Object> object = ObjectRegistry::Instance()->GetOrCreate(kSystemUpdaterKey, instantiator);
    return RefPointer<SystemUpdater>(dynamic_cast<SystemUpdater*>(object.Get()));
}

void SystemUpdaterInstantiator::Instantiate(RefPointer<Object>& object) { object = new SystemUpdater(); }

SystemUpdater::SystemUpdater() { win::InitializeCriticalSection(&lock_); }

SystemUpdater::~SystemUpdater() {
    waiting_.Clear();
    win::DeleteCriticalSection(&lock_);
}

void SystemUpdater::Update() {
    Updater::Update();
    win::EnterCriticalSection(&lock_);
    while (!waiting_.IsEmpty()) {
        RefPointer<UpdateObserver> observer = waiting_[0];
        waiting_.Erase(waiting_.begin());
        if (observer->GetSubject() != this) observer->SetSubject(this);
        win::LeaveCriticalSection(&lock_);
        observer->OnUpdate();
        win::EnterCriticalSection(&lock_);
        observer = nullptr;
    }
    win::LeaveCriticalSection(&lock_);
}

void SystemUpdater::AddWaitingObserver(UpdateObserver* observer) {
    if (observer == nullptr) return;
    win::EnterCriticalSection(&lock_);
    waiting_.PushBack(RefPointer<UpdateObserver>(observer));
    win::LeaveCriticalSection(&lock_);
}

std::size_t SystemUpdater::WaitingCount() {
    win::EnterCriticalSection(&lock_);
    const std::size_t count = waiting_.Size();
    win::LeaveCriticalSection(&lock_);
    return count;
}

}  // namespace Orvo
