#pragma once
// Composite format texts as the game's data and keys are written: "{0}", "{1}", "{0:00}" (at least two
// integer digits), "{0:0.00}" (fixed two decimals), "{0:0.##}" (up to two decimals); "{{" and "}}" are
// literal braces. Numbers are written with '.' whatever the locale. A malformed placeholder or a missing
// argument is logged and written out as it stands, so a bad text shows up instead of crashing.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class StringFormat {
public:
    using Arg = std::variant<int64_t, double, std::string>;

    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        std::vector<Arg> list;
        list.reserve(sizeof...(Args));
        (list.push_back(ToArg(args)), ...);
        return FormatList(format, list);
    }
    static std::string FormatList(std::string_view format, const std::vector<Arg>& args);
    // The largest argument index the format's placeholders read, or -1 when it reads none (malformed
    // placeholders read nothing); a caller can tell before formatting that too few values were given.
    static int HighestIndex(std::string_view format);
    // One value with a custom numeric pattern of '0', '#' and '.', e.g. "00" or "0.00".
    static std::string FormatNumber(double value, std::string_view pattern);
    static std::string FormatNumber(int64_t value, std::string_view pattern);

private:
    template <class T>
    static Arg ToArg(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            return std::string(value ? "True" : "False");
        else if constexpr (std::is_enum_v<T>)
            return static_cast<int64_t>(value);
        else if constexpr (std::is_integral_v<T>)
            return static_cast<int64_t>(value);
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<double>(value);
        else
            return std::string(value);
    }
};
