#include "objects/component_sub_handler.h"

bool ComponentSubHandler::Attach(ZatGameObj* owner, ZatComponent* component) {
    m_owner = owner;
    m_component = component;
    return owner != nullptr && component != nullptr;
}
