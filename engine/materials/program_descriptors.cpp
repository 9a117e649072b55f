#include "engine/materials/program_descriptors.h"

#include <cstdio>
#include <cstring>

namespace ni_program_descriptors {

std::uint32_t FieldMask(const NiProgramDescriptorField& kField) {
    return kField.m_ucWidth >= 32 ? 0xFFFFFFFFu : ((1u << kField.m_ucWidth) - 1u);
}

// Appends "NAME = value" lines, separated by "\n", for every field.
NiString DescribeFields(const std::uint32_t* puiWords, const NiProgramDescriptorField* pkFields,
                        std::uint32_t uiFieldCount) {
    NiString kText;
    char acValue[16];
    for (std::uint32_t i = 0; i < uiFieldCount; ++i) {
        if (!kText.empty()) {
            kText += "\n";
        }
        kText += pkFields[i].m_pcName;
        kText += " = ";
        std::snprintf(acValue, sizeof(acValue), "%d",
                      static_cast<int>(NiGetDescriptorField(puiWords, pkFields[i])));
        kText += acValue;
    }
    return kText;
}

const NiProgramDescriptorField* FindField(const NiProgramDescriptorField* pkFields,
                                          std::uint32_t uiFieldCount, const char* pcName) {
    if (!pcName) {
        return nullptr;
    }
    for (std::uint32_t i = 0; i < uiFieldCount; ++i) {
        if (std::strcmp(pkFields[i].m_pcName, pcName) == 0) {
            return &pkFields[i];
        }
    }
    return nullptr;
}

// The field of the name read from the words; 0 for an unknown name.
std::uint32_t GetNamedField(const std::uint32_t* puiWords, const NiProgramDescriptorField* pkFields,
                            std::uint32_t uiFieldCount, const char* pcName) {
    const NiProgramDescriptorField* pkField = FindField(pkFields, uiFieldCount, pcName);
    return pkField ? NiGetDescriptorField(puiWords, *pkField) : 0;
}

// The field of the name written into the words; an unknown name is ignored.
void SetNamedField(std::uint32_t* puiWords, const NiProgramDescriptorField* pkFields,
                   std::uint32_t uiFieldCount, const char* pcName, std::uint32_t uiValue) {
    if (const NiProgramDescriptorField* pkField = FindField(pkFields, uiFieldCount, pcName)) {
        NiSetDescriptorField(puiWords, *pkField, uiValue);
    }
}

// The index of "UVSETFORMAP00" in the pixel field table.
constexpr std::uint32_t FIRST_UVSET_FOR_MAP_FIELD = 29;

}  // namespace ni_program_descriptors

std::uint32_t NiGetDescriptorField(const std::uint32_t* puiWords, const NiProgramDescriptorField& kField) {
    // Unsigned shift: a field at the top of its word reads without a sign.
    return (puiWords[kField.m_ucWord] >> kField.m_ucFirstBit) & ni_program_descriptors::FieldMask(kField);
}

void NiSetDescriptorField(std::uint32_t* puiWords, const NiProgramDescriptorField& kField,
                          std::uint32_t uiValue) {
    std::uint32_t uiMask = ni_program_descriptors::FieldMask(kField) << kField.m_ucFirstBit;
    std::uint32_t& uiWord = puiWords[kField.m_ucWord];
    uiWord = (uiWord & ~uiMask) | ((uiValue << kField.m_ucFirstBit) & uiMask);
}

NiStandardPixelProgramDescriptor::NiStandardPixelProgramDescriptor() {
    m_kIdentifier = "NiStandardPixelProgramDescriptor";
}

NiString NiStandardPixelProgramDescriptor::ToString() const {
    return ni_program_descriptors::DescribeFields(m_auiWords, ms_akFields, FIELD_COUNT);
}

std::uint32_t NiStandardPixelProgramDescriptor::GetField(const char* pcName) const {
    return ni_program_descriptors::GetNamedField(m_auiWords, ms_akFields, FIELD_COUNT, pcName);
}

void NiStandardPixelProgramDescriptor::SetField(const char* pcName, std::uint32_t uiValue) {
    ni_program_descriptors::SetNamedField(m_auiWords, ms_akFields, FIELD_COUNT, pcName, uiValue);
}

std::uint32_t NiStandardPixelProgramDescriptor::GetUVSetForMap(std::uint32_t uiMap) const {
    if (uiMap >= UVSET_MAP_COUNT) {
        return 0;
    }
    return NiGetDescriptorField(m_auiWords,
                                ms_akFields[ni_program_descriptors::FIRST_UVSET_FOR_MAP_FIELD + uiMap]);
}

void NiStandardPixelProgramDescriptor::SetUVSetForMap(std::uint32_t uiMap, std::uint32_t uiUVSet) {
    if (uiMap < UVSET_MAP_COUNT) {
        NiSetDescriptorField(m_auiWords,
                             ms_akFields[ni_program_descriptors::FIRST_UVSET_FOR_MAP_FIELD + uiMap], uiUVSet);
    }
}

NiStandardVertexProgramDescriptor::NiStandardVertexProgramDescriptor() {
    m_kIdentifier = "NiStandardVertexProgramDescriptor";
}

NiString NiStandardVertexProgramDescriptor::ToString() const {
    return ni_program_descriptors::DescribeFields(m_auiWords, ms_akFields, FIELD_COUNT);
}

std::uint32_t NiStandardVertexProgramDescriptor::GetField(const char* pcName) const {
    return ni_program_descriptors::GetNamedField(m_auiWords, ms_akFields, FIELD_COUNT, pcName);
}

void NiStandardVertexProgramDescriptor::SetField(const char* pcName, std::uint32_t uiValue) {
    ni_program_descriptors::SetNamedField(m_auiWords, ms_akFields, FIELD_COUNT, pcName, uiValue);
}

bool NiMakeProgramName(const std::uint32_t* puiWords, std::uint32_t uiWordCount, char* pcOut,
                       std::size_t stOutSize) {
    if (!pcOut || stOutSize == 0) {
        return false;
    }
    pcOut[0] = '\0';
    if (!puiWords || static_cast<std::size_t>(uiWordCount) * 9 > stOutSize) {
        return uiWordCount == 0 && puiWords;
    }
    std::size_t stUsed = 0;
    for (std::uint32_t i = 0; i < uiWordCount; ++i) {
        int iWritten =
            std::snprintf(pcOut + stUsed, stOutSize - stUsed, i == 0 ? "%.8X" : "-%.8X", puiWords[i]);
        stUsed += static_cast<std::size_t>(iWritten);
    }
    return true;
}

namespace ni_program_descriptors {

// The index of "UVSET00" in the vertex field table; the UV set and output
// flag of every further output follow in pairs.
std::uint32_t FirstVertexUVSetField() {
    static const std::uint32_t s_uiFirst =
        static_cast<std::uint32_t>(FindField(NiStandardVertexProgramDescriptor::ms_akFields,
                                             NiStandardVertexProgramDescriptor::FIELD_COUNT, "UVSET00") -
                                   NiStandardVertexProgramDescriptor::ms_akFields);
    return s_uiFirst;
}

}  // namespace ni_program_descriptors

void NiStandardVertexProgramDescriptor::GetOutputUVUsage(std::uint32_t uiOutput, std::uint32_t& uiUVSet,
                                                         bool& bTexOutput) const {
    if (uiOutput >= UV_OUTPUT_COUNT) {
        return;
    }
    const std::uint32_t uiField = ni_program_descriptors::FirstVertexUVSetField() + 2 * uiOutput;
    uiUVSet = NiGetDescriptorField(m_auiWords, ms_akFields[uiField]);
    bTexOutput = NiGetDescriptorField(m_auiWords, ms_akFields[uiField + 1]) != 0;
}

void NiStandardVertexProgramDescriptor::SetOutputUVUsage(std::uint32_t uiOutput, std::uint32_t uiUVSet,
                                                         bool bTexOutput) {
    if (uiOutput >= UV_OUTPUT_COUNT) {
        return;
    }
    const std::uint32_t uiField = ni_program_descriptors::FirstVertexUVSetField() + 2 * uiOutput;
    NiSetDescriptorField(m_auiWords, ms_akFields[uiField], uiUVSet);
    NiSetDescriptorField(m_auiWords, ms_akFields[uiField + 1], bTexOutput ? 1u : 0u);
}
