#pragma once
// The brick library's object base: intrusive counted objects, the counted
// pointer that owns them, a counted lock several objects can share, and the
// library's exceptions.
#include <atomic>
#include <cstdint>

#include "platform/win/critical_section.h"

namespace Orvo {

// Base of nearly every library class, reached as a virtual base so that an
// object inherited along several paths keeps one count. A new object has count
// 0; the first owner's AddRef makes it 1 and the Release that takes it to zero
// (or below) runs OnFinalRelease and destroys the object.
class Object {
public:
    Object() = default;
    // The count belongs to the object, never to its value: a copy starts at 0.
    Object(const Object&) : count_(0) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    // Runs once, on the releasing thread, while the object is still whole.
    // Overrides end by calling their base class's hook.
    virtual void OnFinalRelease() {}
    virtual std::int32_t AddRef();
    // The remaining count while it stays above zero; otherwise the object is
    // gone and the result means nothing.
    virtual std::int32_t Release();

    // The current count, for tests and diagnostics.
    std::int32_t RefCount() const { return count_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int32_t> count_{0};
};

// The counted pointer. Assignment counts the new object before it releases the
// old one, so assigning an object the old one owns never destroys it.
template <class T>
class RefPointer {
public:
    RefPointer() = default;
    RefPointer(T* object) : object_(object) {  // NOLINT(google-explicit-constructor)
        if (object_ != nullptr) Base(object_)->AddRef();
    }
    RefPointer(const RefPointer& other) : RefPointer(other.object_) {}
    template <class U>
    RefPointer(const RefPointer<U>& other) : RefPointer(other.Get()) {}  // NOLINT
    RefPointer(RefPointer&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ~RefPointer() {
        if (object_ != nullptr) Base(object_)->Release();
    }

    RefPointer& operator=(T* object) {
        if (object == object_) return *this;
        T* old = object_;
        object_ = object;
        if (object_ != nullptr) Base(object_)->AddRef();
        if (old != nullptr) Base(old)->Release();
        return *this;
    }
    RefPointer& operator=(const RefPointer& other) { return *this = other.object_; }
    RefPointer& operator=(RefPointer&& other) noexcept {
        if (this != &other) {
            T* old = object_;
            object_ = other.object_;
            other.object_ = nullptr;
            if (old != nullptr) Base(old)->Release();
        }
        return *this;
    }

    T* Get() const { return object_; }
    T& operator*() const { return *object_; }
    T* operator->() const { return object_; }
    operator T*() const { return object_; }  // NOLINT(google-explicit-constructor)
    bool IsNull() const { return object_ == nullptr; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    // Counting is no change of value, so a pointer to a const object counts too.
    static Object* Base(T* object) { return const_cast<Object*>(static_cast<const Object*>(object)); }

    T* object_ = nullptr;
};

// A recursive lock that is itself counted: owners and current holders each
// hold one count, so a holder keeps the lock alive while it is inside.
class CountedLock {
public:
    // A new lock with count 0; the creator calls AddRef once.
    static CountedLock* Create();

    void AddRef();
    // Enters the lock, then ReleaseLocked.
    void Release();
    // The caller holds the lock: drops one count and leaves. When that was the
    // last count the lock is destroyed after it has been left.
    void ReleaseLocked();

    void Enter() { win::EnterCriticalSection(&section_); }
    void Leave() { win::LeaveCriticalSection(&section_); }

    // The count, for tests.
    std::int32_t RefCount() const { return count_; }

    // Holds the lock for its lifetime, and one count with it.
    class Guard {
    public:
        explicit Guard(CountedLock* lock) : lock_(lock) {
            lock_->Enter();
            ++lock_->count_;
        }
        ~Guard() { lock_->ReleaseLocked(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        CountedLock* lock_;
    };

private:
    CountedLock();
    ~CountedLock();

    win::CRITICAL_SECTION section_;
    std::int32_t count_ = 0;  // read and written only inside the section
};

// Swaps the lock an object holds as a counted pointer does: count the new one,
// then release the old one.
void AssignLock(CountedLock*& held, CountedLock* lock);

// The library's exceptions. They carry nothing; only RangeException and
// CastException are ever thrown.
class Exception {
public:
    virtual ~Exception() = default;
};

class CastException : public Exception {};

class RangeException : public Exception {};

// Throws a pointer to the one static RangeException (built on first use).
// Catchers must not delete it.
[[noreturn]] void ThrowRangeException();

// The checked cast between library classes: null when the object is not of
// the target class.
template <class To, class From>
To* CheckedCast(From* object) {
    if (object == nullptr) return nullptr;
    return dynamic_cast<To*>(object);
}

}  // namespace Orvo
