// The interface of an entity: the common property operations (answered by
// its components) plus its component list and master entity.
#pragma once

#include "engine/entities/component_interface.h"

class NiEntityWeakRef;

class EntityInterface : public PropertyAccessInterface {
public:
    EntityInterface() = default;
    // Clears every weak reference that still names this entity.
    ~EntityInterface() override;

    NiSharedString ReadInterfaceKind() override { return NiEntityTypeNames::ms_kEntityInterface; }

    virtual EntityInterface* Clone(const NiSharedString& kNewName, bool bInheritProperties) = 0;
    virtual EntityInterface* ReadMaster() = 0;
    virtual void RelinkMaster(EntityInterface* pkMaster) = 0;
    virtual bool ReadHidden() = 0;
    virtual void WriteHidden(bool bHidden) = 0;
    virtual bool HoldsComponents() = 0;
    virtual bool AttachComponent(ComponentInterface* pkComponent, bool bCheckCanAttach) = 0;
    virtual std::uint32_t CountComponents() = 0;
    virtual ComponentInterface* ComponentAt(std::uint32_t uiIndex) = 0;
    virtual ComponentInterface* FindComponentByTemplate(const NiTemplateID& kID) = 0;
    virtual bool DetachComponent(ComponentInterface* pkComponent, bool bCheckCanDetach) = 0;
    virtual bool DetachComponentAt(std::uint32_t uiIndex, bool bCheckCanDetach) = 0;
    virtual void DetachAllComponents() = 0;
    virtual bool ListsProperty(const NiSharedString& kName, bool& bHas) = 0;
    virtual void StoreMaster(EntityInterface* pkMaster) = 0;

private:
    friend class NiEntityWeakRef;
    NiEntityWeakRef* m_pkFirstWeakRef = nullptr;
};

// Names an entity without keeping it alive: it reads null once the entity
// is destroyed. One thread owns an entity and its weak references.
class NiEntityWeakRef {
public:
    NiEntityWeakRef() = default;
    ~NiEntityWeakRef() { Set(nullptr); }
    NiEntityWeakRef(const NiEntityWeakRef&) = delete;
    NiEntityWeakRef& operator=(const NiEntityWeakRef&) = delete;

    EntityInterface* Get() const { return m_pkEntity; }
    void Set(EntityInterface* pkEntity);

private:
    friend class EntityInterface;
    EntityInterface* m_pkEntity = nullptr;
    NiEntityWeakRef* m_pkPrev = nullptr;
    NiEntityWeakRef* m_pkNext = nullptr;
};
