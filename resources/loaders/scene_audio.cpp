#include "resources/loaders/scene_audio.h"

#include <tinyxml.h>

#include <cstdlib>

#include "client/core/config/settings_xml.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/util/text_convert.h"
#include "resources/fdb/file_buffer.h"

namespace {

std::string AudioAttributeText(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? std::string(value) : std::string();
}

float AudioAttributeNumber(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? static_cast<float>(std::strtod(value, nullptr)) : 0.0f;
}

}  // namespace

std::unique_ptr<SceneAudioAttributes> ParseSceneAudioAttributes(const std::string& text) {
    if (text.size() > kSceneAudioMaxBytes) return nullptr;
    TiXmlDocument document;
    if (ParseSettingsXml(text, document) != SettingsXmlLoad::kLoaded) return nullptr;
    const TiXmlElement* element = document.FirstChildElement("SceneAudioAttributes");
    if (!element) return nullptr;
    auto record = std::make_unique<SceneAudioAttributes>();
    record->musicCue = AudioAttributeText(*element, "musicCue");
    record->musicParamName = AudioAttributeText(*element, "musicParamName");
    record->guid2D = AudioAttributeText(*element, "guid2D");
    record->guid3D = AudioAttributeText(*element, "guid3D");
    record->groupName = AudioAttributeText(*element, "groupName");
    record->programName = AudioAttributeText(*element, "programName");
    record->musicParamValue = AudioAttributeNumber(*element, "musicParamValue");
    record->boredomTime = AudioAttributeNumber(*element, "boredomTime");
    return record;
}

void LoadSceneAudioAttributes(const std::u16string& path, std::unique_ptr<SceneAudioAttributes>& record) {
    ZatInterfaceManager* manager = ZatInterfaceManager::Get();
    if (!manager) return;
    const std::string narrow = NarrowWideString(path);
    ResMgrMessage11024 exists;
    exists.m_name1 = narrow;
    manager->Dispatch(ZAT_MAIN_INTERFACE_RESMGR, &exists);
    if (exists.m_result1 == 0) return;
    ResMgrLoadFileMessage load;
    load.m_filePath = narrow;
    manager->Dispatch(ZAT_MAIN_INTERFACE_RESMGR, &load);
    auto* buffer = static_cast<FileBuffer*>(load.m_data.Get());
    if (!buffer || buffer->size == 0 || buffer->bytes.empty()) return;
    const std::size_t size = std::min(buffer->size, buffer->bytes.size());
    std::unique_ptr<SceneAudioAttributes> parsed =
        ParseSceneAudioAttributes(std::string(reinterpret_cast<const char*>(buffer->bytes.data()), size));
    if (parsed) record = std::move(parsed);
}

std::size_t LocalizeVoiceOverPaths(const char* text, std::list<std::string>& lines,
                                   const std::string& languageFolder) {
    if (!text) return 0;
    const std::string all(text);
    std::size_t count = 0;
    std::list<std::string> found;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find_first_of("\r\n", start);
        if (end == std::string::npos) end = all.size();
        if (end > start) {
            found.push_back(all.substr(start, end - start));
            ++count;
        }
        start = end + 1;
    }
    if (languageFolder != "default") {
        static const std::string kDefaultSegment = "\\vo\\default\\";
        const std::string replacement = "\\vo\\" + languageFolder + "\\";
        for (std::string& line : found) {
            for (std::size_t at = line.find(kDefaultSegment); at != std::string::npos;
                 at = line.find(kDefaultSegment, at + replacement.size())) {
                line.replace(at, kDefaultSegment.size(), replacement);
            }
        }
    }
    lines.splice(lines.end(), found);
    return count;
}
