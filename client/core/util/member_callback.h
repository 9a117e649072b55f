#pragma once
// A bound callback: one function bound to one object, as a plain value of two
// words that can be copied freely and called later without knowing the
// object's class. The target is the object (already adjusted to the part of
// it that the member function works on) or, for a free function, the free
// function itself; the function word is the entry point that is called with
// the target and the call's arguments: for a member binding, the member's
// entry; for a free function, the invoker of its arity (1, 2 or 4), which
// calls the free function with the arguments unchanged and returns its
// result. Two callbacks are equal when both words are. The callback owns
// nothing: the bound object must outlive every holder.
//
//   MemberCallback onPan = MakeMemberCallback<&CameraHandler::StartPan>(this);
//   onPan.Call<void, const UIValue&>(argument);
//   MemberCallback canBuy = MakeStaticCallback(this, &CanPlayerBuy);  // two arguments
#include <cstdint>
#include <functional>

class MemberCallback {
public:
    // The erased entry point; Call restores its real type.
    using Function = void (*)();

    MemberCallback() = default;
    // Binds `function` (an entry point taking the target first) to `target`.
    MemberCallback(void* target, Function function) : m_target(target), m_function(function) {}

    void* GetTarget() const { return m_target; }
    Function GetFunction() const { return m_function; }
    bool IsEmpty() const { return m_target == nullptr && m_function == nullptr; }

    // Calls the bound function; R and Args must be the bound function's own
    // result and parameter types. An empty callback must not be called.
    template <class R, class... Args>
    R Call(Args... args) const {
        return reinterpret_cast<R (*)(void*, Args...)>(m_function)(m_target, args...);
    }

    friend bool operator==(const MemberCallback& a, const MemberCallback& b) {
        return a.m_target == b.m_target && a.m_function == b.m_function;
    }
    friend bool operator!=(const MemberCallback& a, const MemberCallback& b) { return !(a == b); }

private:
    void* m_target = nullptr;
    Function m_function = nullptr;
};

namespace member_callback_detail {

template <auto Method>
struct MemberEntry;

template <class C, class R, class... Args, R (C::*Method)(Args...)>
struct MemberEntry<Method> {
    using Class = C;
    static R Call(void* target, Args... args) { return (static_cast<C*>(target)->*Method)(args...); }
};

template <class R, class... Args>
struct StaticInvoker {
    static R Call(void* target, Args... args) { return reinterpret_cast<R (*)(Args...)>(target)(args...); }
};

}  // namespace member_callback_detail

// Binds a member function to an object; the target is the object seen as the
// class that declares the member (its address adjusted where that class is
// not the object's first base).
template <auto Method, class T>
MemberCallback MakeMemberCallback(T* object) {
    using Entry = member_callback_detail::MemberEntry<Method>;
    typename Entry::Class* adjusted = object;
    return MemberCallback(static_cast<void*>(adjusted),
                          reinterpret_cast<MemberCallback::Function>(&Entry::Call));
}

// Binds a free function of one, two or four arguments through the invoker of
// its arity. `owner` names the object the callback is made for and is not
// kept. A null function gives the empty callback.
template <class R, class... Args>
requires(sizeof...(Args) == 1 || sizeof...(Args) == 2 || sizeof...(Args) == 4) MemberCallback
    MakeStaticCallback(const void* owner, R (*function)(Args...)) {
    if (function == nullptr) return {};
    return MemberCallback(
        reinterpret_cast<void*>(function),
        reinterpret_cast<MemberCallback::Function>(&member_callback_detail::StaticInvoker<R, Args...>::Call));
}
