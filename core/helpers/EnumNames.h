#pragma once
// Member-name tables for enumerations whose names go into stored keys or data files.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

template <class E, size_t N>
using EnumNameTable = std::pair<E, std::string_view>[N];

// The member's name; the decimal value for a value outside the table (a stored number from a newer
// build), so a key built from it never collides with a real member's key.
template <class E, size_t N>
std::string EnumName(const EnumNameTable<E, N>& table, E value) {
    for (const auto& [member, name] : table)
        if (member == value) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

template <class E, size_t N>
std::optional<E> EnumParse(const EnumNameTable<E, N>& table, std::string_view text) {
    for (const auto& [member, name] : table)
        if (name == text) return member;
    return std::nullopt;
}

template <class E, size_t N>
bool EnumIsMember(const EnumNameTable<E, N>& table, E value) {
    for (const auto& entry : table)
        if (entry.first == value) return true;
    return false;
}
