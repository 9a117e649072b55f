#include "objects/support/blueprint_registry.h"

BlueprintRegistry& BlueprintRegistry::Get() {
    // Never destroyed: components may still ask while the process ends.
    static BlueprintRegistry* const registry = new BlueprintRegistry();
    return *registry;
}

void BlueprintRegistry::Clear() {
    m_userModels.clear();
    m_blueprints.clear();
}
