#pragma once
// The authored data shipped with the game (JSON tables, level files, text), read from data/.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/JsonReader.h"  // the validated field readers travel with the loaders

namespace engine {

// Installed: <exe dir>/data or <exe dir>/../share/serolin/data; from a build tree: the sources' data/.
std::string DataDirectory();
// Tests point this at their own folder; an empty string goes back to finding it.
void SetDataDirectory(const std::string& directory);
// The search DataDirectory() does, for a given executable and source tree.
std::string FindDataDirectory(const std::string& executablePath, const std::string& sourceDirectory);

// The absolute path of a file in data/, or nullopt for a path that would leave it.
std::optional<std::string> DataPath(const std::string& relativePath);
bool DataFileExists(const std::string& relativePath);

// Each logs what went wrong (missing file, or the parse error and where) and gives nullopt.
std::optional<std::string> LoadText(const std::string& relativePath);
std::optional<nlohmann::json> LoadJson(const std::string& relativePath);
std::optional<nlohmann::ordered_json> LoadOrderedJson(const std::string& relativePath);
// For text that comes from elsewhere; sourceName is what the log names.
std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& sourceName);
std::optional<nlohmann::ordered_json> ParseOrderedJson(const std::string& text,
                                                       const std::string& sourceName);

// Every file the game authors or writes nests far less than this; deeper text is refused before it is
// parsed, so nothing later walks it recursively (a dump, a copy, a comparison).
inline constexpr int kMaxJsonDepth = 256;
// The byte offset of the first array or object opened deeper than maxDepth, or nullopt.
std::optional<size_t> JsonNestedTooDeepAt(std::string_view text, int maxDepth = kMaxJsonDepth);
// For text whose failure the caller reports itself: a discarded value when the text is malformed or
// nested too deep, never an exception.
nlohmann::json ParseJsonQuietly(const std::string& text);
nlohmann::ordered_json ParseOrderedJsonQuietly(const std::string& text);
// A short form of a value for a message: its compact text cut to at most maxChars.
std::string JsonExcerpt(const nlohmann::json& value, size_t maxChars = 80);
std::string TextExcerpt(const std::string& text, size_t maxChars = 80);

enum class JsonStyle { Compact, Pretty };
// Never throws: text that is not valid UTF-8 is written with replacement characters.
std::string DumpJson(const nlohmann::json& json, JsonStyle style = JsonStyle::Compact);
std::string DumpJson(const nlohmann::ordered_json& json, JsonStyle style = JsonStyle::Compact);

}  // namespace engine
