// Fixtures of the asset handler and component tests: a temporary asset
// folder that is the handlers' asset root while it lives, file writers, and
// an error sink that records every report.
#pragma once

#include "engine/entities/entity_types.h"

#include <string>
#include <vector>

class NiObject;

class NiTestAssetFolder {
public:
    NiTestAssetFolder();
    ~NiTestAssetFolder();
    NiTestAssetFolder(const NiTestAssetFolder&) = delete;
    NiTestAssetFolder& operator=(const NiTestAssetFolder&) = delete;

    // The asset name of a file of the folder (absolute, backslashes).
    NiSharedString Name(const char* pcFile) const;
    // The host path of a file of the folder.
    std::string HostPath(const char* pcFile) const;
    // Writes the objects as the top-level objects of an object file.
    bool WriteObjects(const char* pcFile, const std::vector<NiObject*>& kObjects) const;
    bool WriteBytes(const char* pcFile, const std::vector<unsigned char>& kBytes) const;

private:
    std::string m_kHostDir;
};

struct NiRecordedReport {
    std::string m_kMessage;
    std::string m_kDescription;
    std::string m_kEntity;
    std::string m_kProperty;
};

class NiRecordingErrorSink : public EntityErrorSink {
public:
    void Report(const NiSharedString& kMessage, const NiSharedString& kDescription,
                const NiSharedString& kEntityName, const NiSharedString& kPropertyName) override;
    std::size_t Count(const char* pcMessage) const;

    std::vector<NiRecordedReport> m_kReports;
};
