// The interface of a component: the common property operations plus cloning,
// the master component and the checks made when it is attached to or
// detached from an entity.
#pragma once

#include "engine/entities/property_access_interface.h"

class EntityInterface;

class ComponentInterface : public PropertyAccessInterface {
public:
    NiSharedString ReadInterfaceKind() override { return NiEntityTypeNames::ms_kComponentInterface; }

    // A new component with reference count 0. With true the clone takes this
    // component as its master; with false it copies this component's own
    // values and keeps this component's master.
    virtual ComponentInterface* Clone(bool bInheritProperties) = 0;
    virtual ComponentInterface* ReadMaster() = 0;
    virtual void WriteMaster(ComponentInterface* pkMaster) = 0;
    // Appends the names of the entity properties this component reads.
    virtual void ListRequiredPropertyNames(NiPropertyNameArray& kNames) = 0;
    // False when one of this component's names is already the entity's or a
    // name this component reads is missing.
    virtual bool AcceptsEntity(EntityInterface* pkEntity);
    // False when this component is not the entity's or another component
    // still reads one of its properties.
    virtual bool AllowsDetach(EntityInterface* pkEntity);
};
