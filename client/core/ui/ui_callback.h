#pragma once
// A function that a UI movie may call by name: an object and the member
// function to run on it with the call's argument object and a result object
// to fill. Registered with the UI interface through UIRequest14126 (id 14126;
// id 14127 unregisters); two callbacks are the same when both the object and
// the function are.
class UIValue;

struct UICallback {
    using Function = void (*)(void* object, const UIValue& args, UIValue& result);

    void* object = nullptr;
    Function function = nullptr;

    bool operator==(const UICallback& other) const = default;
    explicit operator bool() const { return function != nullptr; }
    void Invoke(const UIValue& args, UIValue& result) const {
        if (function != nullptr) function(object, args, result);
    }

    // The callback that runs object->*Method(args, result).
    template <class T, void (T::*Method)(const UIValue&, UIValue&)>
    static UICallback Of(T* object) {
        return UICallback{object, [](void* self, const UIValue& args, UIValue& result) {
                              (static_cast<T*>(self)->*Method)(args, result);
                          }};
    }
};
