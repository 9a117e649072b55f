#pragma once
// The change-notification pattern of the library: a subject derives from
// NotifierT<Subject, Observer> and keeps a list of observers (not counted);
// an observer derives from Observer<Subject, Observer> and keeps a link to
// its one subject. The list may change during a notification, also from an
// observer's callback, without anyone being skipped or called twice.
// Notifiers and observers are not locked: one thread at a time.
#include <cstdint>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/object.h"

namespace Orvo {

template <class Subject, class ObserverT>
class NotifierT : public virtual Object {
public:
    // One running notification loop, on the notifying thread's stack.
    struct Iterator {
        std::uint32_t current = 0;  // the next observer to call
        std::uint32_t end = 0;
    };

    // Appends (no duplicate check), then OnObserverAdded.
    void AddObserver(ObserverT* observer) {
        observers_.PushBack(observer);
        OnObserverAdded(observer);
    }

    // Removes the observer, keeping every running loop's indices right;
    // OnObserverRemoved is called even when it was not attached.
    void RemoveObserver(ObserverT* observer) {
        std::uint32_t k = 0;
        const auto count = static_cast<std::uint32_t>(observers_.Size());
        while (k < count && observers_[k] != observer) ++k;
        if (k < count) {
            if (iterations_.IsEmpty()) {
                observers_.EraseUnordered(observers_.begin() + k);
            } else {
                observers_.Erase(observers_.begin() + k);
                for (Iterator* loop : iterations_) {
                    if (loop->current != 0 && k < loop->current) --loop->current;
                    if (loop->end != 0 && k < loop->end) --loop->end;
                }
            }
        }
        OnObserverRemoved(observer);
    }

    // Detaches every observer, the last one first.
    void RemoveAllObservers() {
        while (!observers_.IsEmpty()) {
            ObserverT* observer = observers_.Back();
            RemoveObserver(observer);
            observer->ClearSubjectLink();
            observer->OnSubjectDetached(static_cast<Subject*>(this));
        }
    }

    virtual void OnObserverAdded(ObserverT*) {}
    virtual void OnObserverRemoved(ObserverT*) {}

    void OnFinalRelease() override {
        RemoveAllObservers();
        Object::OnFinalRelease();
    }

    std::size_t ObserverCount() const { return observers_.Size(); }
    bool HasObserver(const ObserverT* observer) const {
        for (const ObserverT* o : observers_) {
            if (o == observer) return true;
        }
        return false;
    }

protected:
    // The notification loop: calls `callback` with each observer that is
    // attached when the loop starts and still attached when reached.
    template <class Callback>
    void Notify(Callback callback) {
        Iterator loop;
        loop.end = static_cast<std::uint32_t>(observers_.Size());
        iterations_.PushBack(&loop);
        while (loop.current < loop.end) {
            ObserverT* observer = observers_[loop.current];
            ++loop.current;
            callback(observer);
        }
        iterations_.Erase(iterations_.end() - 1);
    }

private:
    BasicArray<ObserverT*> observers_;
    BasicArray<Iterator*> iterations_;  // innermost last
};

template <class Subject, class ObserverT>
class Observer : public virtual Object {
public:
    using SubjectType = Subject;

    // Moves to `subject`: leaves the old one, joins the new one, then OnSubjectAttached.
    void SetSubject(Subject* subject) {
        if (subject == subject_ || subject == nullptr) return;
        DetachFromSubject();
        subject_ = subject;
        subject->AddObserver(static_cast<ObserverT*>(this));
        OnSubjectAttached(subject);
    }

    void DetachFromSubject() {
        Subject* old = subject_;
        if (old == nullptr) return;
        old->RemoveObserver(static_cast<ObserverT*>(this));
        subject_ = nullptr;
        OnSubjectDetached(old);
    }

    Subject* GetSubject() const { return subject_; }
    // For the subject's RemoveAllObservers.
    void ClearSubjectLink() { subject_ = nullptr; }

    virtual void OnSubjectAttached(Subject*) {}
    virtual void OnSubjectDetached(Subject*) {}

    void OnFinalRelease() override {
        DetachFromSubject();
        Object::OnFinalRelease();
    }

private:
    Subject* subject_ = nullptr;
};

// The notifier of an observer interface (the subject type comes from it).
template <class ObserverT>
using Notifier = NotifierT<typename ObserverT::SubjectType, ObserverT>;

}  // namespace Orvo
