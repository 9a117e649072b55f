// The makers of shader programs, one per source kind, each a single
// process-wide instance registered with the shader-program factory under its
// file extensions: HLSL text ("hlsl"), assembly text ("vsh", "psh") and
// compiled code ("vso", "pso"). A creator obtains the code, makes the
// Direct3D shader on the current device and fills the program record;
// failures are reported through the shader factory's error report (code 1,
// the caller's recoverable flag) and end in a null program.
#pragma once

#include <cstdint>

namespace d3d9 {
class IDirect3DDevice9;
class ID3DXBuffer;
class ID3DXConstantTable;
}  // namespace d3d9

class NiD3DShaderProgram;
class NiD3DVertexShader;
class NiD3DPixelShader;

class NiD3DShaderProgramCreator {
public:
    NiD3DShaderProgramCreator() = default;
    virtual ~NiD3DShaderProgramCreator() = default;
    NiD3DShaderProgramCreator(const NiD3DShaderProgramCreator&) = delete;
    NiD3DShaderProgramCreator& operator=(const NiD3DShaderProgramCreator&) = delete;

    // Slots 1-2: the flags passed to the compiler or assembler.
    virtual std::uint32_t GetFlags() const { return m_uiFlags; }
    virtual void SetFlags(std::uint32_t uiFlags) { m_uiFlags = uiFlags; }
    // Slots 3-8. The file name comes first, the program's name second.
    virtual NiD3DVertexShader* CreateVertexShaderFromFile(const char* pcFileName, const char* pcName,
                                                          const char* pcEntryPoint, const char* pcTarget,
                                                          std::uint32_t uiAuxiliary, std::uint32_t uiValue,
                                                          bool bSoftwareProcessing, bool bRecoverable);
    virtual NiD3DVertexShader* CreateVertexShaderFromMemory(const void* pvData, std::uint32_t uiLength,
                                                            const char* pcName, const char* pcEntryPoint,
                                                            const char* pcTarget, std::uint32_t uiAuxiliary,
                                                            std::uint32_t uiValue, bool bSoftwareProcessing,
                                                            bool bRecoverable);
    virtual NiD3DPixelShader* CreatePixelShaderFromFile(const char* pcFileName, const char* pcName,
                                                        const char* pcEntryPoint, const char* pcTarget,
                                                        bool bRecoverable);
    virtual NiD3DPixelShader* CreatePixelShaderFromMemory(const void* pvData, std::uint32_t uiLength,
                                                          const char* pcName, const char* pcEntryPoint,
                                                          const char* pcTarget, bool bRecoverable);
    // After a device reset: the Direct3D shader made again from the code.
    virtual bool RecreateVertexShader(NiD3DVertexShader* pkShader);
    virtual bool RecreatePixelShader(NiD3DPixelShader* pkShader);

    // The device and renderer the programs are made for (set by the
    // renderer; not counted).
    static void SetD3DDevice(d3d9::IDirect3DDevice9* pkDevice) { ms_pkD3DDevice = pkDevice; }
    static d3d9::IDirect3DDevice9* GetD3DDevice() { return ms_pkD3DDevice; }
    static void SetD3DRenderer(void* pvRenderer) { ms_pvRenderer = pvRenderer; }
    static void* GetD3DRenderer() { return ms_pvRenderer; }

    // The file name resolved in the shader-program factory's program
    // directories; reports and fails for an empty or unknown name.
    static bool ResolveFile(const char* pcFileName, char* pcPath, std::uint32_t uiPathSize,
                            bool bRecoverable);

protected:
    // Obtains the code of a file or of memory (a heap copy the caller frees
    // with NiFree); every output is cleared first.
    virtual bool LoadCode(bool bFromFile, const char* pcFileName, const void* pvData, std::uint32_t uiLength,
                          bool bPixel, const char* pcEntryPoint, const char* pcTarget, void*& pvCode,
                          std::uint32_t& uiSize, d3d9::ID3DXConstantTable*& pkTable, bool bRecoverable) = 0;
    // Makes the Direct3D shader from the code and fills the record (which
    // takes the code); deletes the record and answers null on failure.
    NiD3DVertexShader* FinishVertexShader(NiD3DVertexShader* pkShader, void* pvCode, std::uint32_t uiSize,
                                          const char* pcName, const char* pcFileName,
                                          std::uint32_t uiAuxiliary, std::uint32_t uiValue,
                                          bool bSoftwareProcessing, bool bRecoverable);
    NiD3DPixelShader* FinishPixelShader(NiD3DPixelShader* pkShader, void* pvCode, std::uint32_t uiSize,
                                        const char* pcName, const char* pcFileName, bool bRecoverable);
    virtual NiD3DVertexShader* NewVertexShader();
    virtual NiD3DPixelShader* NewPixelShader();
    // HLSL programs take the entry point, the target and the table.
    virtual void FillHLSL(NiD3DShaderProgram* pkProgram, const char* pcEntryPoint, const char* pcTarget,
                          d3d9::ID3DXConstantTable* pkTable) {}

    std::uint32_t m_uiFlags = 0;

private:
    static d3d9::IDirect3DDevice9* ms_pkD3DDevice;
    static void* ms_pvRenderer;
};

class NiD3DHLSLProgramCreator : public NiD3DShaderProgramCreator {
public:
    static NiD3DHLSLProgramCreator* GetInstance() { return ms_pkCreator; }

    // Slots 9-10: programs from already compiled code (the GPU-program cache
    // passes the buffer's own size).
    virtual NiD3DVertexShader* CreateVertexShaderFromBuffer(d3d9::ID3DXBuffer* pkCode, std::uint32_t uiSize,
                                                            const char* pcName, const char* pcEntryPoint,
                                                            const char* pcTarget, std::uint32_t uiAuxiliary,
                                                            std::uint32_t uiValue, bool bSoftwareProcessing,
                                                            bool bRecoverable);
    virtual NiD3DPixelShader* CreatePixelShaderFromBuffer(d3d9::ID3DXBuffer* pkCode, std::uint32_t uiSize,
                                                          const char* pcName, const char* pcEntryPoint,
                                                          const char* pcTarget, bool bRecoverable);
    bool RecreateVertexShader(NiD3DVertexShader* pkShader) override;
    bool RecreatePixelShader(NiD3DPixelShader* pkShader) override;

    bool CompileFromFile(const char* pcFileName, const char* pcEntryPoint, const char* pcTarget, bool bPixel,
                         void*& pvCode, std::uint32_t& uiSize, d3d9::ID3DXConstantTable*& pkTable,
                         bool bRecoverable);
    bool CompileFromMemory(const char* pcText, std::uint32_t uiLength, const char* pcEntryPoint,
                           const char* pcTarget, bool bPixel, void*& pvCode, std::uint32_t& uiSize,
                           d3d9::ID3DXConstantTable*& pkTable, bool bRecoverable);

protected:
    bool LoadCode(bool bFromFile, const char* pcFileName, const void* pvData, std::uint32_t uiLength,
                  bool bPixel, const char* pcEntryPoint, const char* pcTarget, void*& pvCode,
                  std::uint32_t& uiSize, d3d9::ID3DXConstantTable*& pkTable, bool bRecoverable) override;
    NiD3DVertexShader* NewVertexShader() override;
    NiD3DPixelShader* NewPixelShader() override;
    void FillHLSL(NiD3DShaderProgram* pkProgram, const char* pcEntryPoint, const char* pcTarget,
                  d3d9::ID3DXConstantTable* pkTable) override;

private:
    friend class NiD3DShaderProgramFactory;
    static NiD3DHLSLProgramCreator* ms_pkCreator;
};

// Assembly text; the two further words stay 0.
class NiD3DAssemblyProgramCreator : public NiD3DShaderProgramCreator {
public:
    ~NiD3DAssemblyProgramCreator() override;
    static NiD3DAssemblyProgramCreator* GetInstance() { return ms_pkCreator; }

    // Slots 9-10. Only the two lowest flag bits reach the assembler.
    virtual bool AssembleFromFile(const char* pcFileName, void*& pvCode, std::uint32_t& uiSize,
                                  std::uint32_t& uiExtra1, std::uint32_t& uiExtra2, bool bRecoverable);
    virtual bool AssembleFromMemory(const char* pcText, std::uint32_t uiLength, void*& pvCode,
                                    std::uint32_t& uiSize, std::uint32_t& uiExtra1, std::uint32_t& uiExtra2,
                                    bool bRecoverable);

protected:
    bool LoadCode(bool bFromFile, const char* pcFileName, const void* pvData, std::uint32_t uiLength,
                  bool bPixel, const char* pcEntryPoint, const char* pcTarget, void*& pvCode,
                  std::uint32_t& uiSize, d3d9::ID3DXConstantTable*& pkTable, bool bRecoverable) override;

private:
    friend class NiD3DShaderProgramFactory;
    void* m_pvExtra1 = nullptr;
    std::uint32_t m_uiExtra2 = 0;
    static NiD3DAssemblyProgramCreator* ms_pkCreator;
};

// Compiled code files and buffers; the code must read as shader code.
class NiD3DCompiledProgramCreator : public NiD3DShaderProgramCreator {
public:
    ~NiD3DCompiledProgramCreator() override;
    static NiD3DCompiledProgramCreator* GetInstance() { return ms_pkCreator; }

    // Slots 9-10.
    virtual bool LoadFromFile(const char* pcFileName, void*& pvCode, std::uint32_t& uiSize,
                              std::uint32_t& uiExtra1, std::uint32_t& uiExtra2, bool bRecoverable);
    virtual bool LoadFromMemory(const void* pvData, std::uint32_t uiLength, void*& pvCode,
                                std::uint32_t& uiSize, std::uint32_t& uiExtra1, std::uint32_t& uiExtra2,
                                bool bRecoverable);

protected:
    bool LoadCode(bool bFromFile, const char* pcFileName, const void* pvData, std::uint32_t uiLength,
                  bool bPixel, const char* pcEntryPoint, const char* pcTarget, void*& pvCode,
                  std::uint32_t& uiSize, d3d9::ID3DXConstantTable*& pkTable, bool bRecoverable) override;

private:
    friend class NiD3DShaderProgramFactory;
    void* m_pvExtra1 = nullptr;
    std::uint32_t m_uiExtra2 = 0;
    static NiD3DCompiledProgramCreator* ms_pkCreator;
};
