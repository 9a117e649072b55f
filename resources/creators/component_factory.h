#pragma once
// The resource manager's component factory: for each component type of an
// object being created, one creator decides whether a component is made and
// constructs it. The classes are the component modules'; they register their
// constructors by class name (SetComponentConstructor). Until a class is
// registered, its entry makes a RecordedComponent that keeps the class name,
// the type and the component id.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "resources/front/object_build.h"

class ResMgrRequest11005;

// Component id of components made in code rather than from a table row.
inline constexpr std::int32_t kComponentIdInCode = -1;

// The object's component map: type -> id of the type's row in its own table
// (0 for entries added in code).
using ComponentMap = std::map<std::uint32_t, std::uint32_t>;

// What the creation sequence keeps for one object; the creators read and
// write it.
struct ObjectCreationContext {
    std::list<BuildableComponent*> components;  // made so far, in order (owned)
    bool physicsMade = false;
    bool hasCustomScript = false;
    bool droppedLoot = false;
    bool behaviourModel = false;
    bool petAI = false;
    std::uint32_t deferredPhantomId = 0;

    ObjectCreationContext() = default;
    ObjectCreationContext(const ObjectCreationContext&) = delete;
    ObjectCreationContext& operator=(const ObjectCreationContext&) = delete;
    ~ObjectCreationContext();
};

// The stand-in of a component class that is not registered yet.
class RecordedComponent : public BuildableComponent {
public:
    RecordedComponent(std::string className, std::uint32_t type, std::int32_t componentId)
        : className(std::move(className)), type(type), componentId(componentId) {}
    void LoadFromConfig(const NameValue&) override {}
    void LoadFromXML(const void*) override {}

    std::string className;
    std::uint32_t type;
    std::int32_t componentId;
};

// Constructs one component class: the type it is made for, its component id
// (kComponentIdInCode or the row's), and the request for the classes that
// take it (null otherwise).
using ComponentConstructor = std::function<BuildableComponent*(std::uint32_t type, std::int32_t componentId,
                                                               const ResMgrRequest11005* request)>;

class ComponentFactory {
public:
    static constexpr std::size_t kWhitelistCount = 5;

    // Fills the five whitelists.
    ComponentFactory();

    // Fills the creation order once (while it is empty); type 107 goes last
    // only when the server's second version number is above 999.
    void BuildCreationOrder();
    void BuildCreationOrder(std::int32_t serverVersionCurrent);

    // The creator of this module for the type: the component it makes (null
    // when none is needed or the type is not one of this module's).
    BuildableComponent* CreateComponent(ResMgrRequest11005& request, std::uint32_t type,
                                        std::uint32_t componentId, ObjectCreationContext& context);
    // Whether CreateComponent handles the type.
    static bool HasCreator(std::uint32_t type);

    // Constructs the class (the registered constructor, else a recorded
    // component).
    BuildableComponent* Construct(const char* className, std::uint32_t type, std::int32_t componentId,
                                  const ResMgrRequest11005* request) const;
    void SetComponentConstructor(const std::string& className, ComponentConstructor constructor);

    std::vector<std::uint32_t> creationOrder;
    std::vector<std::vector<std::uint32_t>> whitelists;

private:
    std::map<std::string, ComponentConstructor> m_constructors;
};
