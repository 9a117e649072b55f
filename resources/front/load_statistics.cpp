#include "resources/front/load_statistics.h"

#include <algorithm>
#include <cfloat>
#include <sstream>

#include "client/core/util/text_convert.h"
#include "resources/front/file_loader.h"

void LoadStatistics::AddSample(const std::string& name, double value) {
    std::lock_guard lock(m_lock);
    m_samples[name].push_back(value);
}

std::string LoadStatistics::FormatReport() const {
    std::ostringstream out;
    std::lock_guard lock(m_lock);
    out << "Name\tCount\tSum\tLargest\tSmallest\tAverage\n";
    for (const auto& [name, samples] : m_samples) {
        if (samples.empty()) continue;
        double sum = 0.0;
        double largest = 0.0;
        double smallest = DBL_MAX;
        for (const double sample : samples) {
            sum += sample;
            largest = std::max(largest, sample);
            smallest = std::min(smallest, sample);
        }
        out << name << '\t' << static_cast<unsigned long long>(samples.size()) << '\t' << sum << '\t'
            << largest << '\t' << smallest << '\t' << sum / static_cast<double>(samples.size()) << '\n';
    }
    return out.str();
}

bool LoadStatistics::WriteLoadStats(const std::string& path) const {
    // Through a temporary file: a failed write keeps the older report.
    const std::string report = FormatReport();
    return WriteBytesReplacing(WidenAsciiString(path), reinterpret_cast<const std::uint8_t*>(report.data()),
                               report.size());
}
