#include "resources/front/model_holder.h"

#include <algorithm>

std::uint32_t AttachUsageTokens(LoadedModelHolder& holder) {
    for (LoadedModelHolder::TopObject& entry : holder.m_objects) {
        entry.usageToken = new NiUsageToken;
    }
    return holder.GetObjectCount();
}

std::uint32_t GetMaxUsageTokenCount(const LoadedModelHolder& holder) {
    std::uint32_t most = 0;
    for (const LoadedModelHolder::TopObject& entry : holder.m_objects) {
        if (entry.usageToken) {
            most = std::max(most, entry.usageToken->GetRefCount());
        }
    }
    return most;
}
