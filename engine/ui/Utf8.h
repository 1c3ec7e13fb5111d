#pragma once
// UTF-8 helpers for text fields: limits and backspace work on code points, never on bytes, so an
// accented letter counts as one character and is removed whole.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::utf8 {

// Code points of a string; malformed bytes are skipped.
std::vector<char32_t> Decode(const std::string& text);
std::string Encode(char32_t codePoint);
std::string Encode(const std::vector<char32_t>& codePoints);
size_t CountCodePoints(const std::string& text);
// The first `count` code points.
std::string Truncate(const std::string& text, size_t count);
// Removes the last code point (nothing when empty).
void PopBack(std::string& text);
// Byte length of the code point starting at `text[index]` (1 for a malformed byte).
size_t SequenceLength(const std::string& text, size_t index);
// Drops malformed sequences so the result is valid UTF-8.
std::string Sanitize(const std::string& text);

}  // namespace engine::utf8
