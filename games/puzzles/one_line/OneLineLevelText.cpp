/*
 * Splits a comma-separated text into trimmed tokens, turns them into numbers and checks these in
 * order: size, start cell, then the range of the path ids. The first failure is logged and ends
 * the reading, so a caller gets a whole level or nothing. "5,5,0,1,6" gives a 5 x 5 board with the
 * path 0, 1, 6.
 */
#include "games/puzzles/one_line/OneLineLevelText.h"

#include <charconv>
#include <cstdint>

#include "engine/util/Log.h"

namespace {

std::string Trimmed(const std::string& token) {
    const auto first = token.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = token.find_last_not_of(" \t\r\n");
    return token.substr(first, last - first + 1);
}

std::optional<int> WholeNumber(const std::string& token) {
    int value = 0;
    const char* end = token.data() + token.size();
    auto [stop, error] = std::from_chars(token.data(), end, value);
    // from_chars stops at the first character it cannot use and still reports success, so "12a"
    // yields 12 with `stop` before `end`; the last test is what refuses it.
    if (token.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    size_t begin = 0;
    while (true) {
        const size_t comma = text.find(',', begin);
        // Without a further comma the length is npos - begin, which substr cuts to the rest of the
        // text. An empty text or a trailing comma gives an empty token, which WholeNumber refuses.
        tokens.push_back(Trimmed(text.substr(begin, comma - begin)));
        if (comma == std::string::npos) break;
        begin = comma + 1;
    }
    return tokens;
}

}  // namespace

std::optional<OneLineLevelText> OneLineLevelText::Read(const std::string& text, const std::string& source) {
    const std::vector<std::string> tokens = Tokens(text);
    std::vector<int> numbers;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::optional<int> number = WholeNumber(tokens[i]);
        if (!number) {
            engine::Log::Error("{}: token {} \"{}\" is not a whole number; the level is left out", source,
                               i + 1, tokens[i]);
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    if (numbers.size() < 2 || numbers[0] < 1 || numbers[1] < 1) {
        // For "0,5" the token at fault is index 0; for "5" it is index 1, which does not exist and
        // is logged as an empty string.
        const size_t bad = numbers.size() < 1 || numbers[0] < 1 ? 0 : 1;
        engine::Log::Error(
            "{}: token {} \"{}\": the board's width and height must be 1 or more; the level "
            "is left out",
            source, bad + 1, bad < tokens.size() ? tokens[bad] : "");
        return std::nullopt;
    }
    OneLineLevelText level{.width = numbers[0], .height = numbers[1], .path = {}};
    if (numbers.size() < 3) {
        engine::Log::Error("{}: no start cell after the size \"{},{}\"; the level is left out", source,
                           level.width, level.height);
        return std::nullopt;
    }
    // Multiplied in 64 bits: 100000 x 100000 would overflow an int.
    const int64_t cells = int64_t{level.width} * level.height;
    for (size_t i = 2; i < numbers.size(); ++i) {
        if (numbers[i] < 0 || numbers[i] >= cells) {
            engine::Log::Error("{}: token {} \"{}\" is no cell of the {} x {} board; the level is left out",
                               source, i + 1, tokens[i], level.width, level.height);
            return std::nullopt;
        }
        level.path.push_back(numbers[i]);
    }
    return level;
}
