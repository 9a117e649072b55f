// The vertex layout that a geometry's shader wants: per vertex stream, an
// array of register entries. The renderer makes the concrete kind.
#pragma once

#include "engine/main/object.h"
#include "engine/main/shared_string.h"

#include <cstdint>

class NiShaderDeclaration : public NiObject {
    NiDeclareRTTI;

public:
    // One vertex input of a stream.
    struct ShaderRegisterEntry {
        std::uint32_t m_uiRegister = 0;
        std::uint32_t m_uiInput = 0;
        std::uint32_t m_uiType = 0;
        NiSharedString m_kUsage;
        std::uint32_t m_uiUsageIndex = 0;
        std::uint32_t m_uiExtraData = 0;
    };

    // The entries of one stream.
    struct ShaderRegisterStream {
        std::uint32_t m_uiEntryCount = 0;
        ShaderRegisterEntry* m_pkEntries = nullptr;
        std::uint32_t m_uiStride = 0;
    };

    // Every stream gets room for uiMaxEntryCount entries.
    NiShaderDeclaration(std::uint32_t uiMaxEntryCount, std::uint32_t uiStreamCount);
    ~NiShaderDeclaration() override;

    std::uint32_t GetStreamCount() const { return m_uiStreamCount; }
    std::uint32_t GetMaxEntryCount() const { return m_uiMaxEntryCount; }
    // Null past the stream count.
    ShaderRegisterStream* GetStream(std::uint32_t uiStream) const;

protected:
    std::uint32_t m_uiMaxEntryCount = 0;
    std::uint32_t m_uiStreamCount = 0;
    ShaderRegisterStream* m_pkStreams = nullptr;
};

using NiShaderDeclarationPtr = NiRefPtr<NiShaderDeclaration>;
