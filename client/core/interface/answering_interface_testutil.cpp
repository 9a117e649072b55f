#include "client/core/interface/answering_interface_testutil.h"

ScopedAnsweringInterface::ScopedAnsweringInterface(std::uint32_t index, Handler handler)
    : m_index(index), m_handler(std::move(handler)) {
    ZatInterfaceManager::Get()->RemoveInterface(index);
    ZatInterfaceManager::Get()->RegisterInterface(this);
}

ScopedAnsweringInterface::~ScopedAnsweringInterface() {
    if (ZatInterfaceManager::Get()->GetInterface(m_index) == this)
        ZatInterfaceManager::Get()->RemoveInterface(m_index);
}
