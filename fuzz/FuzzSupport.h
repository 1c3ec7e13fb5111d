#pragma once
// Shared by the fuzz targets: a scratch folder per process, the log kept quiet (a finding is a crash or
// a sanitizer report, never a message), and input split into a selector byte and the rest.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"

namespace fuzz {

inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        auto path = std::filesystem::temp_directory_path() / ("serolin-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
        return path;
    }();
    return dir;
}

// The authored-data loaders read the scratch folder as data/ (set once).
inline void ReadDataFromScratch() {
    static const bool pointed = [] {
        engine::SetDataDirectory(ScratchDir().string());
        return true;
    }();
    (void)pointed;
}

inline std::string WriteScratch(const std::string& name, const std::string& contents) {
    const auto path = ScratchDir() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
    return path.string();
}

// The first byte picks one of `choices`; the rest is the text.
struct Split {
    size_t choice = 0;
    std::string text;
};
inline Split SplitInput(const uint8_t* data, size_t size, size_t choices) {
    if (size == 0) return {};
    return {data[0] % choices, std::string(reinterpret_cast<const char*>(data + 1), size - 1)};
}

}  // namespace fuzz
