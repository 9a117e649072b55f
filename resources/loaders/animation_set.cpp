#include "resources/loaders/animation_set.h"

#include <algorithm>
#include <cctype>

#include "client/core/util/path_text.h"
#include "engine/animation/kfm_model.h"

namespace {

std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// " %s = %d": blanks, a name, blanks, "=", blanks, a decimal number.
bool ReadHeaderEntry(const std::string& line, std::string& name, std::int32_t& value) {
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    };
    skipBlanks();
    const std::size_t nameStart = at;
    while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    if (at == nameStart) return false;
    name = line.substr(nameStart, at - nameStart);
    skipBlanks();
    if (at >= line.size() || line[at] != '=') return false;
    ++at;
    skipBlanks();
    bool negative = false;
    if (at < line.size() && (line[at] == '-' || line[at] == '+')) negative = line[at++] == '-';
    if (at >= line.size() || !std::isdigit(static_cast<unsigned char>(line[at]))) return false;
    std::int64_t number = 0;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) {
        number = std::min<std::int64_t>(number * 10 + (line[at] - '0'), 0x80000000LL);
        ++at;
    }
    value = static_cast<std::int32_t>(negative ? -number : std::min<std::int64_t>(number, 0x7FFFFFFF));
    return true;
}

}  // namespace

void ParseAnimHeader(const std::string& text, std::map<std::string, std::int32_t>& names) {
    bool inBody = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        if (!inBody) {
            inBody = line == "    {";
            continue;
        }
        std::string name;
        std::int32_t value = 0;
        if (!ReadHeaderEntry(line, name, value)) break;
        names[name] = value;
    }
}

bool AnimationSet::ReadAnimHeader(const std::string& text) {
    if (!m_names) m_names = std::make_unique<std::map<std::string, std::int32_t>>();
    ParseAnimHeader(text, *m_names);
    return true;
}

bool AnimationSet::GetSequenceNames(std::list<std::string>& names) const {
    if (!m_names) return false;
    for (const auto& entry : *m_names) names.push_back(entry.first);
    return true;
}

std::int32_t AnimationSet::GetSequenceId(const std::string& name) const {
    if (!m_names) return kNoSequence;
    const std::string wanted = LowerAscii(name);
    for (const auto& [key, value] : *m_names)
        if (LowerAscii(key) == wanted) return value;
    return kNoSequence;
}

AnimationSet* AnimationSet::CloneSet() const {
    auto* copy = new AnimationSet(GetKFMModel(), GetCumulative());
    if (GetSceneRoot() && !CloneInto(*copy)) {
        NiRefPtr<AnimationSet> drop = copy;
        return nullptr;
    }
    if (m_names) copy->m_names = std::make_unique<std::map<std::string, std::int32_t>>(*m_names);
    return copy;
}

AnimationSet* CreateAnimationSet(const std::string& kfmPath) {
    NiKFMModelPtr model = new NiKFMModel;
    if (model->LoadKfmFile(kfmPath.c_str()) != NiKFMModel::KFM_SUCCESS) return nullptr;
    return new AnimationSet(model, false);
}

AnimationSet* CloneAnimationSet(const AnimationSet* set) { return set ? set->CloneSet() : nullptr; }
