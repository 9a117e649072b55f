#include "engine/entities/asset_testutil.h"

#include "engine/entities/asset_load_handler.h"
#include "engine/main/stream.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

std::string NiTextOf(const NiSharedString& k) { return k.Exists() ? std::string(k.c_str()) : std::string(); }

}  // namespace

NiTestAssetFolder::NiTestAssetFolder() {
    static int s_iNext = 0;
    std::filesystem::path kDir = std::filesystem::temp_directory_path() /
                                 ("ni_assets_" + std::to_string(getpid()) + "_" + std::to_string(s_iNext++));
    std::filesystem::create_directories(kDir);
    m_kHostDir = kDir.string();
    std::string kRoot = m_kHostDir;
    for (char& c : kRoot) {
        c = c == '/' ? '\\' : c;
    }
    AssetLoadHandler::SetAssetRoot(kRoot.c_str());
}

NiTestAssetFolder::~NiTestAssetFolder() {
    AssetLoadHandler::SetAssetRoot(nullptr);
    std::error_code kError;
    std::filesystem::remove_all(m_kHostDir, kError);
}

NiSharedString NiTestAssetFolder::Name(const char* pcFile) const {
    std::string kName = m_kHostDir + "/" + pcFile;
    for (char& c : kName) {
        c = c == '/' ? '\\' : c;
    }
    return NiSharedString(kName.c_str());
}

std::string NiTestAssetFolder::HostPath(const char* pcFile) const { return m_kHostDir + "/" + pcFile; }

bool NiTestAssetFolder::WriteObjects(const char* pcFile, const std::vector<NiObject*>& kObjects) const {
    NiStream kStream;
    for (NiObject* pkObject : kObjects) {
        kStream.InsertObject(pkObject);
    }
    return kStream.Save(HostPath(pcFile).c_str());
}

bool NiTestAssetFolder::WriteBytes(const char* pcFile, const std::vector<unsigned char>& kBytes) const {
    std::FILE* pf = std::fopen(HostPath(pcFile).c_str(), "wb");
    if (!pf) {
        return false;
    }
    bool bOk = std::fwrite(kBytes.data(), 1, kBytes.size(), pf) == kBytes.size();
    return std::fclose(pf) == 0 && bOk;
}

void NiRecordingErrorSink::Report(const NiSharedString& kMessage, const NiSharedString& kDescription,
                                  const NiSharedString& kEntityName, const NiSharedString& kPropertyName) {
    m_kReports.push_back(
        {NiTextOf(kMessage), NiTextOf(kDescription), NiTextOf(kEntityName), NiTextOf(kPropertyName)});
}

std::size_t NiRecordingErrorSink::Count(const char* pcMessage) const {
    std::size_t st = 0;
    for (const NiRecordedReport& k : m_kReports) {
        st += k.m_kMessage == pcMessage ? 1 : 0;
    }
    return st;
}
