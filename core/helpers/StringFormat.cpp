/*
 * Expands composite format texts and renders numbers with patterns of zeros and hashes. FormatList
 * walks the text, has ReadPlaceholder parse each brace group and passes the chosen argument to
 * Render, which sends patterned numbers to FormatNumber. That turns the pattern into digit counts
 * and builds the text from them. HighestIndex walks with the same brace rules, so both agree on
 * which placeholders count.
 */
#include "core/helpers/StringFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/util/Log.h"

namespace {

struct Pattern {
    int integerDigits = 0;  // '0's before the point: the minimum number of integer digits
    int minDecimals = 0;    // '0's after the point
    int maxDecimals = 0;    // '0's and '#'s after the point
    bool valid = true;
};

Pattern ParsePattern(std::string_view pattern) {
    Pattern p;
    bool afterPoint = false;
    for (char c : pattern) {
        // Only the first point is accepted; a second one falls to the last branch and makes the
        // pattern invalid, as does a character such as ','.
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == '0') {
            afterPoint ? (++p.minDecimals, ++p.maxDecimals) : ++p.integerDigits;
        } else if (c == '#') {
            // A '#' before the point sets no minimum, so it changes nothing: "#0" acts as "0".
            if (afterPoint) ++p.maxDecimals;
        } else {
            p.valid = false;
        }
    }
    return p;
}

std::string PadInteger(std::string digits, int width) {
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string ApplyPattern(double value, const Pattern& p) {
    std::string text = fmt::format("{:.{}f}", std::fabs(value), p.maxDecimals);
    std::string integer = text, decimals;
    if (auto point = text.find('.'); point != std::string::npos) {
        integer = text.substr(0, point);
        decimals = text.substr(point + 1);
    }
    while (static_cast<int>(decimals.size()) > p.minDecimals && decimals.back() == '0') decimals.pop_back();
    // Without a '0' before the point a zero integer part is left out: 0.5 under "#.##" gives ".5".
    // A value of 0 would then leave nothing, which is why a single '0' is put back below.
    if (integer == "0" && p.integerDigits == 0) integer.clear();
    std::string out = PadInteger(integer, p.integerDigits);
    if (!decimals.empty()) out.append(".").append(decimals);
    if (out.empty()) out.push_back('0');
    // The sign is decided on the rounded digits, so -0.001 under "0.00" gives "0.00", not "-0.00".
    bool allZero = out.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !allZero) out.insert(0, 1, '-');
    return out;
}

std::string Render(const StringFormat::Arg& arg, std::string_view spec) {
    // Text arguments, which include bools already turned into words, ignore the spec.
    if (const auto* s = std::get_if<std::string>(&arg)) return *s;
    if (spec.empty()) {
        if (const auto* i = std::get_if<int64_t>(&arg)) return std::to_string(*i);
        return fmt::format("{}", std::get<double>(arg));
    }
    if (const auto* i = std::get_if<int64_t>(&arg)) return StringFormat::FormatNumber(*i, spec);
    return StringFormat::FormatNumber(std::get<double>(arg), spec);
}

// Reads "{index[:spec]}" starting at format[start] == '{'; returns the end position or npos.
size_t ReadPlaceholder(std::string_view format, size_t start, int& index, std::string_view& spec) {
    size_t close = format.find('}', start);
    if (close == std::string_view::npos) return close;
    std::string_view body = format.substr(start + 1, close - start - 1);
    std::string_view number = body.substr(0, body.find(':'));
    spec = number.size() < body.size() ? body.substr(number.size() + 1) : std::string_view{};
    // Only digits may form an index, so "{}" and "{-1}" are malformed and callers never use a
    // negative index. A number too large for int is refused by the from_chars check.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
        return std::string_view::npos;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    if (error != std::errc{} || end != number.data() + number.size()) return std::string_view::npos;
    return close;
}

}  // namespace

std::string StringFormat::FormatNumber(double value, std::string_view pattern) {
    Pattern p = ParsePattern(pattern);
    if (!p.valid) {
        engine::Log::Warn("StringFormat: unsupported number pattern '{}'", pattern);
        return fmt::format("{}", value);
    }
    return ApplyPattern(value, p);
}

std::string StringFormat::FormatNumber(int64_t value, std::string_view pattern) {
    Pattern p = ParsePattern(pattern);
    if (!p.valid) {
        engine::Log::Warn("StringFormat: unsupported number pattern '{}'", pattern);
        return std::to_string(value);
    }
    // Whole numbers go through double only when decimals are wanted, since a double cannot hold
    // every integer beyond 2^53.
    if (p.maxDecimals > 0) return ApplyPattern(static_cast<double>(value), p);
    // Adding 1 before negating keeps the lowest int64 value in range, and the unsigned 1 restores
    // the magnitude: -5 goes through 4 to 5.
    std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ull : static_cast<uint64_t>(value));
    std::string out = PadInteger(digits, p.integerDigits);
    return value < 0 ? "-" + out : out;
}

int StringFormat::HighestIndex(std::string_view format) {
    int highest = -1;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            ++i;  // "{{" or "}}"
            continue;
        }
        if (c != '{') continue;
        int index = 0;
        std::string_view spec;
        const size_t close = ReadPlaceholder(format, i, index, spec);
        // The scan resumes just after the '{', so a valid placeholder inside a malformed one still
        // counts.
        if (close == std::string_view::npos) continue;
        highest = std::max(highest, index);
        i = close;
    }
    return highest;
}

std::string StringFormat::FormatList(std::string_view format, const std::vector<Arg>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;  // "{{" or "}}"
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        int index = 0;
        std::string_view spec;
        size_t close = ReadPlaceholder(format, i, index, spec);
        // Only the '{' is copied here and the rest follows as plain characters, so "{7}" with one
        // argument comes out as "{7}".
        if (close == std::string_view::npos || index >= static_cast<int>(args.size())) {
            engine::Log::Error("StringFormat: bad placeholder or missing argument in '{}'", format);
            out += c;
            continue;
        }
        out += Render(args[index], spec);
        i = close;
    }
    return out;
}
