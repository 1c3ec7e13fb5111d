#pragma once
// A level text: "W,H,id,id,...": the board's width and height, then the cells of the solution path in
// order from the start cell. Every listed id is an open cell, every other cell a wall.
#include <optional>
#include <string>
#include <vector>

struct OneLineLevelText {
    int width = 0;
    int height = 0;
    std::vector<int> path;  // ids (row * width + column), the start cell first

    // The text read, or nullopt after reporting the token that cannot make a board (not a whole
    // number, a size below 1, an id outside the grid, or no start cell), named with `source`.
    static std::optional<OneLineLevelText> Read(const std::string& text, const std::string& source);
};
