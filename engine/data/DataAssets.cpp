/*
 * Locates the data directory, reads files under it through FileStore and converts between text and
 * JSON. A JSON load passes through LoadText, a nesting check and then the parser; each of these
 * steps logs its own failure and gives nullopt, while the Quietly functions log nothing and return
 * a discarded value. The json and ordered_json variants share one set of templates, so a change
 * there affects both. The chosen directory is the only state kept between calls, and a mutex
 * guards it.
 */
#include "engine/data/DataAssets.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/prefs/FileStore.h"
#include "engine/util/Log.h"

#ifndef SEROLIN_SOURCE_DIR
// Without a build-time path, the fallback folder is relative to the working directory.
#define SEROLIN_SOURCE_DIR "."
#endif

namespace engine {
namespace {

std::mutex directory_mutex;
std::string chosen_directory;  // empty until found or set

// The error_code overload makes a missing or unreadable path come back as false instead of an
// exception.
bool IsDirectory(const std::filesystem::path& path) {
    std::error_code code;
    return std::filesystem::is_directory(path, code);
}

// Relies on Linux's /proc. Where the link cannot be read the result is empty, and
// FindDataDirectory then skips the installed locations.
std::string ExecutablePath() {
    std::error_code code;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", code);
    return code ? std::string() : path.string();
}

// Line and column (both from 1) of a byte offset, as an editor shows them.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t byte) {
    byte = std::min(byte, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> "syntax error ...";
// the position is reported from our own count.
std::string ParseErrorReason(const std::string& what) {
    std::string reason = what;
    // rfind with position 0 is a starts-with test; text without the expected prefix is left whole.
    if (const size_t tag_end = reason.find("] ");
        reason.rfind("[json.exception", 0) == 0 && tag_end != std::string::npos)
        reason.erase(0, tag_end + 2);
    if (reason.rfind("parse error", 0) == 0) {
        if (const size_t colon = reason.find(": "); colon != std::string::npos) reason.erase(0, colon + 2);
    }
    return reason;
}

// Both handlers fall through to the nullopt at the end. Other exception types are not caught here.
template <typename Json>
std::optional<Json> Parse(const std::string& text, const std::string& sourceName) {
    if (const auto deep = JsonNestedTooDeepAt(text)) {
        const auto [line, column] = LineAndColumn(text, *deep);
        Log::Error("{}: JSON nested deeper than {} levels at line {}, column {}", sourceName, kMaxJsonDepth,
                   line, column);
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // error.byte counts from 1 and points just past the offending character.
        const auto [line, column] = LineAndColumn(text, error.byte > 0 ? error.byte - 1 : 0);
        Log::Error("{}: malformed JSON at line {}, column {}: {}", sourceName, line, column,
                   ParseErrorReason(error.what()));
    } catch (const nlohmann::json::out_of_range& error) {
        // A number too large for any number type ("1e999") is not a syntax error, and is thrown as this.
        Log::Error("{}: a number out of range: {}", sourceName, ParseErrorReason(error.what()));
    }
    return std::nullopt;
}

// Too deep and malformed give the same discarded value, so callers need a single is_discarded
// check.
template <typename Json>
Json ParseQuietly(const std::string& text) {
    if (JsonNestedTooDeepAt(text)) return Json(nlohmann::json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

template <typename Json>
std::optional<Json> Load(const std::string& relativePath) {
    auto text = LoadText(relativePath);
    if (!text) return std::nullopt;
    return Parse<Json>(*text, relativePath);
}

template <typename Json>
std::string Dump(const Json& json, JsonStyle style) {
    return json.dump(style == JsonStyle::Pretty ? 2 : -1, ' ', false,
                     nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string FindDataDirectory(const std::string& executablePath, const std::string& sourceDirectory) {
    // An empty path has an empty parent, which would turn the first candidate into "data" under
    // the working directory.
    if (!executablePath.empty()) {
        const std::filesystem::path exe_dir = std::filesystem::path(executablePath).parent_path();
        for (const auto& candidate : {exe_dir / "data", exe_dir / ".." / "share" / "serolin" / "data"}) {
            if (IsDirectory(candidate)) return candidate.lexically_normal().string();
        }
    }
    // Even when missing, the source tree's folder is the one worth naming in errors.
    return (std::filesystem::path(sourceDirectory) / "data").lexically_normal().string();
}

// The search runs under the lock, so simultaneous first callers share one result. That result is
// kept even when it is the missing fallback, until SetDataDirectory changes it. Returning a copy
// lets callers use it without the lock.
std::string DataDirectory() {
    std::lock_guard lock(directory_mutex);
    if (chosen_directory.empty()) chosen_directory = FindDataDirectory(ExecutablePath(), SEROLIN_SOURCE_DIR);
    return chosen_directory;
}

// Taken as given, with no check that the folder exists; a wrong one shows up when a file is read.
void SetDataDirectory(const std::string& directory) {
    std::lock_guard lock(directory_mutex);
    chosen_directory = directory;
}

std::optional<std::string> DataPath(const std::string& relativePath) {
    // The store is built for each call, so a change of directory applies from the next call on.
    return FileStore(DataDirectory()).Resolve(relativePath);
}

bool DataFileExists(const std::string& relativePath) {
    return FileStore(DataDirectory()).Exists(relativePath);
}

std::optional<std::string> LoadText(const std::string& relativePath) {
    const FileStore data(DataDirectory());
    // Tested apart from the read, so a path that leaves the folder gets its own message and not a
    // read error.
    if (!data.Resolve(relativePath)) {
        Log::Error("data: '{}' is not a path inside {}", relativePath, data.Root());
        return std::nullopt;
    }
    FileReadResult read = data.Read(relativePath);
    if (!read) {
        Log::Error("data: {}", read.error);
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return; without std::move the whole text
    // would be copied.
    return std::move(read.contents);
}

std::optional<nlohmann::json> LoadJson(const std::string& relativePath) {
    return Load<nlohmann::json>(relativePath);
}

std::optional<nlohmann::ordered_json> LoadOrderedJson(const std::string& relativePath) {
    return Load<nlohmann::ordered_json>(relativePath);
}

std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& sourceName) {
    return Parse<nlohmann::json>(text, sourceName);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(const std::string& text,
                                                       const std::string& sourceName) {
    return Parse<nlohmann::ordered_json>(text, sourceName);
}

// One pass without recursion, so the depth of the text cannot exhaust the stack here. It only
// counts brackets outside strings and leaves syntax to the parser. With maxDepth 2, "[[[" gives
// offset 2, while "[[]]" gives nullopt.
std::optional<size_t> JsonNestedTooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                // Otherwise an escaped quote would seem to end the string, and brackets after it
                // would be counted.
                ++i;  // the escaped character, whatever it is
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                in_string = true;
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) return i;
                break;
            case ']':
            case '}':
                // Stops at zero so stray closers give no credit to later openers: "]][[" reaches
                // depth 2, not 0.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

nlohmann::json ParseJsonQuietly(const std::string& text) {
    return ParseQuietly<nlohmann::json>(text);
}

nlohmann::ordered_json ParseOrderedJsonQuietly(const std::string& text) {
    return ParseQuietly<nlohmann::ordered_json>(text);
}

std::string TextExcerpt(const std::string& text, size_t maxChars) {
    // The limit is in bytes and applies to the kept text; the dots and the size come on top.
    if (text.size() <= maxChars) return text;
    // Cut on a character boundary, so the message stays valid UTF-8.
    size_t cut = maxChars;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // With maxChars 2, "aé" (3 bytes) would be split inside the é, so the cut moves back to 1 and
    // gives "a... (3 bytes)".
    return fmt::format("{}... ({} bytes)", text.substr(0, cut), text.size());
}

std::string JsonExcerpt(const nlohmann::json& value, size_t maxChars) {
    // A scalar is short unless it is a long string; a container is shown by its size once it is long.
    if (value.is_array() || value.is_object()) {
        const char* kind = value.is_array() ? "an array" : "an object";
        // Skips a dump that could not fit anyway: at the default 80, an array of 41 one-digit
        // numbers already takes 83 characters with its commas and brackets.
        if (value.size() > maxChars / 2) return fmt::format("{} of {} elements", kind, value.size());
    }
    return TextExcerpt(Dump(value, JsonStyle::Compact), maxChars);
}

std::string DumpJson(const nlohmann::json& json, JsonStyle style) {
    return Dump(json, style);
}
std::string DumpJson(const nlohmann::ordered_json& json, JsonStyle style) {
    return Dump(json, style);
}

}  // namespace engine
