#pragma once

#include <fstream>
#include <string>

/// A figure of this process's memory: "VmRSS" is what it uses now, and "VmHWM" the most it has used.
inline double Megabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    double kilobytes = 0;
    for (std::string word; status >> word;) {
        if (word == field + ':') status >> kilobytes;
    }
    return kilobytes / 1024;
}
