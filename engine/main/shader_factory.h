// The process-wide shader factory: finds shaders by name, loads shader
// libraries through the application's callback, reports shader errors and
// keeps the global shader constants (values such as "g_time" that every
// shader may read). The renderer's factory derives from it and installs
// itself; every static operation is harmless while no factory exists.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/shared_string.h"
#include "engine/main/tmap.h"

#include <cstdint>

class NiRenderer;
class NiShader;
class NiShaderLibrary;

// Makes the shader library of a name, searching the given directories.
using NiShaderLibraryCreateCallback = bool (*)(const char* pcName, NiRenderer* pkRenderer,
                                               int iDirectoryCount, const char* const* ppcDirectories,
                                               bool bRecurseSubfolders, NiShaderLibrary** ppkLibrary);
// Runs a shader-file parser over a directory; answers how many files it parsed.
using NiShaderRunParserCallback = std::uint32_t (*)(const char* pcDirectory, bool bRecurseSubfolders);
// Receives every shader error text.
using NiShaderErrorCallback = std::uint32_t (*)(const char* pcError, std::uint32_t uiError,
                                                bool bRecoverable);

// One global shader constant; its reference count counts registrations.
class NiGlobalConstantEntry : public NiRefObject {
public:
    NiGlobalConstantEntry(const NiSharedString& kName, std::uint32_t uiType);
    ~NiGlobalConstantEntry() override;

    // Grows the buffer when the new size is larger (it never shrinks) and
    // copies uiSize bytes when data is given.
    bool SetData(std::uint32_t uiSize, const void* pvData);

    const NiSharedString& GetName() const { return m_kName; }
    std::uint32_t GetType() const { return m_uiType; }
    std::uint32_t GetDataSize() const { return m_uiDataSize; }
    void* GetData() const { return m_pvData; }

private:
    NiSharedString m_kName;
    std::uint32_t m_uiType;
    std::uint32_t m_uiDataSize = 0;
    void* m_pvData = nullptr;
};

class NiShaderFactory : public NiRefObject {
public:
    // The error code of a missing library-creation callback.
    static constexpr std::uint32_t ERROR_NO_CLASS_CREATE = 1;
    // ReportError keeps at most this many bytes of a message (with the end).
    static constexpr std::uint32_t ERROR_BUFFER_SIZE = 2048;

    NiShaderFactory();
    ~NiShaderFactory() override;

    // Slot 2: the shader of a name and implementation (base: none).
    virtual NiShader* RetrieveShader(const char* pcName, std::uint32_t uiImplementation, bool bReportErrors) {
        return nullptr;
    }
    // Slot 8: forgets every shader it made (base: nothing).
    virtual void RemoveAllShaders() {}
    // Slot 9: whether a cached shader may stand for the default
    // implementation (base: no).
    virtual bool IsDefaultImplementation(NiShader* pkShader) { return false; }
    // Slot 10: takes a loaded library (base: nothing).
    virtual void InsertLibrary(NiShaderLibrary* pkLibrary) {}
    // Slot 11.
    virtual NiShaderLibrary* FindLibrary(const char* pcName) { return nullptr; }
    // Slots 12-13.
    virtual void RemoveLibrary(const char* pcName) {}
    virtual void RemoveAllLibraries() {}

    static NiShaderFactory* GetInstance() { return ms_pkFactory; }

    static bool SetClassCreationCallback(NiShaderLibraryCreateCallback pfnCallback);
    static NiShaderLibraryCreateCallback GetClassCreationCallback();
    static bool SetRunParserCallback(NiShaderRunParserCallback pfnCallback);
    static NiShaderRunParserCallback GetRunParserCallback();
    static bool SetErrorCallback(NiShaderErrorCallback pfnCallback);
    static NiShaderErrorCallback GetErrorCallback();

    // Has the application's callback make the library and registers it with
    // the factory; the callback's answer.
    static bool LoadAndRegisterShaderLibrary(const char* pcName, int iDirectoryCount,
                                             const char* const* ppcDirectories, bool bRecurseSubfolders);
    // Formats the message (printf style) and hands it to the error callback;
    // the callback's answer, 0 without one.
    static std::uint32_t ReportError(std::uint32_t uiError, bool bRecoverable, const char* pcFormat, ...)
        __attribute__((format(printf, 3, 4)));

    // A second registration of a name with the same type counts; another
    // type is refused.
    static bool RegisterGlobalShaderConstant(const NiSharedString& kName, std::uint32_t uiType,
                                             std::uint32_t uiDataSize, const void* pvData);
    static bool SetGlobalShaderConstant(const NiSharedString& kName, std::uint32_t uiDataSize,
                                        const void* pvData);
    static bool GetGlobalShaderConstant(const NiSharedString& kName, std::uint32_t& uiDataSize,
                                        const void*& pvData);
    // Drops one registration; the entry goes with the last.
    static bool ReleaseGlobalShaderConstant(const NiSharedString& kName);

    // Conveniences over the global factory (slots 13 and 8).
    static void ReleaseAllShaderLibraries();
    static void ReleaseAllShaders();

protected:
    // The renderer's factory installs itself.
    static void SetInstance(NiShaderFactory* pkFactory) { ms_pkFactory = pkFactory; }

private:
    NiGlobalConstantEntry* FindGlobalConstant(const NiSharedString& kName) const;
    template <class TCallback>
    static bool SetFactoryCallback(TCallback NiShaderFactory::*pmCallback, TCallback pfnCallback);
    template <class TCallback>
    static TCallback GetFactoryCallback(TCallback NiShaderFactory::*pmCallback);

    NiTPointerMap<const char*, NiGlobalConstantEntry*> m_kGlobalConstants;
    NiShaderLibraryCreateCallback m_pfnClassCreate = nullptr;
    NiShaderRunParserCallback m_pfnRunParser = nullptr;
    NiShaderErrorCallback m_pfnError = nullptr;

    static NiShaderFactory* ms_pkFactory;
};

using NiShaderFactoryPtr = NiRefPtr<NiShaderFactory>;
