// A compiled program of the graphics processor (a vertex or a pixel program).
// The renderer's program classes derive from it; the first thing every
// program knows is its kind.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/rtti.h"

#include <cstdint>

class NiGPUProgram : public NiRefObject {
public:
    enum ProgramType : std::uint32_t {
        PROGRAM_VERTEX = 0,
        PROGRAM_PIXEL = 1,
    };

    static const NiRTTI ms_RTTI;

    explicit NiGPUProgram(ProgramType eType) : m_eProgramType(eType) {}
    ~NiGPUProgram() override = default;

    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }
    ProgramType GetProgramType() const { return m_eProgramType; }
    // The names of the program's shader constants (none for a program
    // without a constant table).
    virtual std::uint32_t GetVariableCount() const { return 0; }
    virtual const char* GetVariableName(std::uint32_t uiIndex) const { return nullptr; }

protected:
    ProgramType m_eProgramType;
};

using NiGPUProgramPtr = NiRefPtr<NiGPUProgram>;
