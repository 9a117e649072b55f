// One rendering pass of a Direct3D shader: its vertex and pixel programs,
// their constant maps and its texture stages. Passes come from a process-wide pool (blocks of 8,
// then 16, 32, ...) and carry a plain use count that the pass arrays keep;
// when it falls to 0 the pass is released back to the pool. Passes belong to
// the rendering thread.
#pragma once

#include "engine/dx9/d3d_shader_constant_map.h"
#include "engine/dx9/d3d_shader_program.h"
#include "engine/dx9/d3d_texture_stage.h"
#include "engine/main/tobject_pool.h"
#include "engine/system/mem_object.h"

#include <cstdint>

class NiD3DPass : public NiMemObject {
public:
    static constexpr std::uint32_t POOL_BLOCK_SIZE = 8;

    NiD3DPass() = default;
    ~NiD3DPass() = default;
    NiD3DPass(const NiD3DPass&) = delete;
    NiD3DPass& operator=(const NiD3DPass&) = delete;

    // A pass from the pool (the pool is made on first use), marked pooled,
    // with a use count of 0.
    static NiD3DPass* CreateNewPass();
    // A pass not from the pool is deleted; a pooled one drops its programs
    // maps and texture stages and goes back to the pool. Null, and a pass already back in
    // the pool, are ignored.
    static void ReleasePass(NiD3DPass* pkPass);
    // Frees every block of the pool (library shut-down); passes still in use
    // must not be touched afterwards.
    static void DestroyPassPool();
    // Null until the first pooled pass was made.
    static NiTObjectPool<NiD3DPass>* GetPassPool() { return ms_pkPassPool; }

    std::uint32_t GetUseCount() const { return m_uiUseCount; }
    void IncUseCount() { ++m_uiUseCount; }
    // Lowers the use count; at 0 the pass is released (ReleasePass). A pass
    // whose count is already 0 is left alone.
    static void DecUseCount(NiD3DPass* pkPass);
    bool IsFromPool() const { return m_bFromPool; }

    NiD3DVertexShader* GetVertexShader() const { return m_spVertexShader; }
    void SetVertexShader(NiD3DVertexShader* pkShader) { m_spVertexShader = pkShader; }
    NiD3DPixelShader* GetPixelShader() const { return m_spPixelShader; }
    void SetPixelShader(NiD3DPixelShader* pkShader) { m_spPixelShader = pkShader; }
    NiD3DShaderConstantMap* GetVertexConstantMap() const { return m_spVertexConstantMap; }
    void SetVertexConstantMap(NiD3DShaderConstantMap* pkMap) { m_spVertexConstantMap = pkMap; }
    NiD3DShaderConstantMap* GetPixelConstantMap() const { return m_spPixelConstantMap; }
    void SetPixelConstantMap(NiD3DShaderConstantMap* pkMap) { m_spPixelConstantMap = pkMap; }

    NiD3DTextureStageArray& GetStages() { return m_kStages; }
    const NiD3DTextureStageArray& GetStages() const { return m_kStages; }

private:
    void ReleaseMembers();

    std::uint32_t m_uiUseCount = 0;
    bool m_bFromPool = false;
    // A pooled pass waiting in the pool: a second release is ignored.
    bool m_bInPool = false;
    NiD3DVertexShaderPtr m_spVertexShader;
    NiD3DPixelShaderPtr m_spPixelShader;
    NiD3DShaderConstantMapPtr m_spVertexConstantMap;
    NiD3DShaderConstantMapPtr m_spPixelConstantMap;
    NiD3DTextureStageArray m_kStages;

    static NiTObjectPool<NiD3DPass>* ms_pkPassPool;
};
