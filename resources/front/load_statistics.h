#pragma once
// Samples of load steps by name, and their report "LoadStats.txt".
#include <map>
#include <mutex>
#include <string>
#include <vector>

class LoadStatistics {
public:
    static constexpr const char* kFileName = "LoadStats.txt";

    // Any thread.
    void AddSample(const std::string& name, double value);
    // Writes the report to the file (replaced through a temporary file);
    // nothing when it cannot be written. False when nothing was written.
    bool WriteLoadStats(const std::string& path = kFileName) const;
    // The report text: a header line, then one line per name with samples.
    std::string FormatReport() const;

private:
    mutable std::mutex m_lock;
    std::map<std::string, std::vector<double>> m_samples;
};
