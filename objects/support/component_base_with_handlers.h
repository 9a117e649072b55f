#pragma once
// Abstract base of the item-info and property-plaque components: a component
// made in code (id -1, no owner yet) with a sorted map of handlers of its
// own, empty at first.
#include <cstdint>
#include <map>

#include "objects/zat_component.h"

class ComponentBaseWithHandlers : public ZatComponent {
public:
    ComponentBaseWithHandlers() : ZatComponent(nullptr, kMadeInCode) {}

    const std::map<std::uint32_t, Handler>& OwnHandlers() const { return m_ownHandlers; }

protected:
    std::map<std::uint32_t, Handler> m_ownHandlers;
};
