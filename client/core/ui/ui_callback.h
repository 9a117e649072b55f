#pragma once
// A game function that the UI movies may call by name: the object it belongs
// to and the function to call with that object, the call's argument value and
// the value that receives the result. The UI keeps it under the name given at
// registration (request 14126) and removes it only for the same object and
// function (request 14127), so two callbacks compare by both.
class UIValue;

struct UICallback {
    using Function = void (*)(void* object, const UIValue& argument, UIValue& result);

    void* m_object = nullptr;
    Function m_function = nullptr;

    // Calls the function when there is one.
    void operator()(const UIValue& argument, UIValue& result) const {
        if (m_function != nullptr) m_function(m_object, argument, result);
    }

    bool operator==(const UICallback& other) const = default;
};
