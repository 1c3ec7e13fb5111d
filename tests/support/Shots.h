#pragma once
// Offscreen pictures in tests: the renderer's picture written to DIR/NAME.png, and a copy kept in the
// folder SEROLIN_KEEP_SHOTS names, when it is set, for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Renderer.h"

namespace test_support {

inline void SaveShot(const std::filesystem::path& dir, const std::string& name) {
    const std::string path = (dir / (name + ".png")).string();
    EXPECT_TRUE(engine::Renderer::Screenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    if (const char* keep = std::getenv("SEROLIN_KEEP_SHOTS")) {
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace test_support
