// Base of the shader libraries that the shader factory loads: a library
// knows its name; the concrete libraries add the rest.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"

class NiShaderLibrary : public NiRefObject {
public:
    // Keeps an engine copy of the name (null or empty: none).
    explicit NiShaderLibrary(const char* pcName = nullptr);
    ~NiShaderLibrary() override;

    const char* GetName() const { return m_pcName; }
    void SetName(const char* pcName);

private:
    char* m_pcName = nullptr;
};

using NiShaderLibraryPtr = NiRefPtr<NiShaderLibrary>;
