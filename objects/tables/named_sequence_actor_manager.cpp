#include "objects/tables/named_sequence_actor_manager.h"

NamedSequenceActorManager* NamedSequenceActorManager::Create(NiKFMModel* kfmTool, const char* kfmPath,
                                                             bool cumulative, bool loadFiles,
                                                             NiStream* stream) {
    if (kfmTool == nullptr) return nullptr;
    return static_cast<NamedSequenceActorManager*>(
        FinishCreate(new NamedSequenceActorManager(kfmTool, cumulative), kfmPath, loadFiles, stream));
}

NamedSequenceActorManager::NamedSequenceActorManager(NiKFMModel* kfmTool, bool cumulative)
    : NiAnimationActor(kfmTool, cumulative) {}

NamedSequenceActorManager::~NamedSequenceActorManager() { m_sequenceNames.reset(); }

NamedSequenceActorManager* NamedSequenceActorManager::Clone() {
    return static_cast<NamedSequenceActorManager*>(NiAnimationActor::Clone());
}

NiAnimationActor* NamedSequenceActorManager::NewActorForClone() const {
    auto* clone = new NamedSequenceActorManager(GetKFMModel(), GetCumulative());
    clone->m_sequenceNames = m_sequenceNames;
    return clone;
}

std::int32_t NamedSequenceActorManager::FindSequenceByName(const char* name) const {
    if (m_sequenceNames == nullptr || name == nullptr) return NO_SEQUENCE;
    std::string upper(name);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    const auto found = m_sequenceNames->find(upper);
    return found == m_sequenceNames->end() ? NO_SEQUENCE : found->second;
}
