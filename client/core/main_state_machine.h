#pragma once
// The main state machine of the client (front end, loading, in game ...).
// The client creates it during its creation and deletes it on destruction;
// the one in use is kept by a holder.
class ZatMainStateMachine {
public:
    ZatMainStateMachine() = default;
    virtual ~ZatMainStateMachine() = default;
    ZatMainStateMachine(const ZatMainStateMachine&) = delete;
    ZatMainStateMachine& operator=(const ZatMainStateMachine&) = delete;

    // The held machine, or null.
    static ZatMainStateMachine* Get();
    // Deletes the held machine and holds a new one.
    static void Recreate();
    // Deletes the held machine, if any.
    static void DeleteHeld();
};
