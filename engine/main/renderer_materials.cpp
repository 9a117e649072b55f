// The renderer's life and the objects it holds counted: the default material
// the error shader and the accumulator.
#include "engine/main/accumulator.h"
#include "engine/main/material.h"
#include "engine/main/renderer.h"
#include "engine/main/shader.h"

NiRenderer::NiRenderer() {
    ms_pkRenderer = this;
    if (ms_pfnCreateDefaultMaterial) {
        m_spInitialDefaultMaterial = ms_pfnCreateDefaultMaterial();
        m_spDefaultMaterial = m_spInitialDefaultMaterial;
    }
}

NiRenderer::~NiRenderer() {
    if (ms_pkRenderer == this) {
        ms_pkRenderer = nullptr;
    }
    m_spAccumulator = nullptr;
    m_spErrorShader = nullptr;
    m_spDefaultMaterial = nullptr;
    m_spInitialDefaultMaterial = nullptr;
}

void NiRenderer::SetDefaultMaterial(NiMaterial* pkMaterial) { m_spDefaultMaterial = pkMaterial; }

void NiRenderer::SetErrorShader(NiShader* pkShader) {
    if (pkShader) {
        m_spErrorShader = pkShader;
    }
}

NiAccumulator* NiRenderer::GetSorter() const { return m_spAccumulator; }

void NiRenderer::SetSorter(NiAccumulator* pkAccumulator) { m_spAccumulator = pkAccumulator; }
