#pragma once
// Finishing a game object on the main thread in time slices. The object and
// its components are the game-object layer's; the load code sees them through
// the two small bases below, which that layer's classes implement.
#include <cstdint>
#include <list>

class NameValue;
class ResMgrRequest11005;

// A component still to be configured and attached.
class BuildableComponent {
public:
    virtual ~BuildableComponent() = default;
    virtual void LoadFromConfig(const NameValue& config) = 0;
    // Called only when the request carries an XML configuration node.
    virtual void LoadFromXML(const void* xmlNode) = 0;
};

// The object being built.
class BuildableObject {
public:
    virtual ~BuildableObject() = default;
    virtual void ApplyConfigData() = 0;
    // The object takes the component over.
    virtual void AttachComponent(BuildableComponent* component) = 0;
    // Shut down before the object is destroyed.
    virtual void Shutdown() = 0;
};

// The object whose components are being finished (guarded by the resource
// manager's object-load lock).
struct ObjectBuildState {
    static constexpr std::uint32_t kDone = 3;
    static constexpr std::uint32_t kWaiting = 2;

    ResMgrRequest11005* request = nullptr;
    std::uint32_t state = 0;
    BuildableObject* object = nullptr;
    std::list<BuildableComponent*> pending;   // owned
    std::list<BuildableComponent*> toAttach;  // owned
    std::list<BuildableComponent*> further;   // not owned; cleared on reset
    // The XML configuration node of the request, when it carries one.
    const void* xmlConfig = nullptr;
};

// Configures pending components and attaches configured ones until the
// object is done or the budget (seconds; 0 or less: no limit) is used up.
// A budget used up leaves 0 in it. False only while the state is 2.
bool FinishObjectSlice(ObjectBuildState& build, const ResMgrRequest11005& request, float& budgetSeconds);

// Forgets the request and the object, destroys every component still held.
void ResetObjectBuildState(ObjectBuildState& build);
