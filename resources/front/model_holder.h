#pragma once
// The holder of a loaded model: the top-level engine objects of one model
// file, each with the usage token that every user of the object shares. The
// model cache reads the tokens' counts to tell whether anyone but the cache
// still uses the model.
#include <cstdint>
#include <vector>

#include "engine/animation/usage_token.h"
#include "engine/main/object.h"

class LoadedModelHolder : public NiRefObject {
public:
    struct TopObject {
        NiObjectPtr object;
        NiUsageTokenPtr usageToken;
    };

    void AddObject(NiObject* object) { m_objects.push_back({object, nullptr}); }
    std::uint32_t GetObjectCount() const { return static_cast<std::uint32_t>(m_objects.size()); }
    NiObject* GetObject(std::uint32_t index) const {
        return index < m_objects.size() ? m_objects[index].object.Get() : nullptr;
    }
    // The token a new user of the object keeps a reference to (null before
    // AttachUsageTokens or past the object count).
    NiUsageToken* GetUsageToken(std::uint32_t index) const {
        return index < m_objects.size() ? m_objects[index].usageToken.Get() : nullptr;
    }

private:
    friend std::uint32_t AttachUsageTokens(LoadedModelHolder& holder);
    friend std::uint32_t GetMaxUsageTokenCount(const LoadedModelHolder& holder);

    std::vector<TopObject> m_objects;
};

// Gives every top-level object a new usage token (releasing the one it held)
// and returns the number of objects.
std::uint32_t AttachUsageTokens(LoadedModelHolder& holder);
// The largest reference count among the objects' usage tokens; 0 without
// objects or tokens. 1 means only the holder uses the model.
std::uint32_t GetMaxUsageTokenCount(const LoadedModelHolder& holder);
