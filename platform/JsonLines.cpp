/*
 * Keeps a numbered log of JSON objects in a text file and reads it back. The writer touches the
 * file on the first Append, not in its constructor: Open cuts off an unterminated end, finds the
 * number to go on from and leaves the file open for appending. Writing and reading share the same
 * splitting and parsing helpers, so both take a line as whole only when its newline is there.
 */
#include "platform/JsonLines.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"

namespace platform {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits into lines; `tail` receives an unterminated last piece.
std::vector<std::string> CompleteLines(const std::string& text, std::string& tail) {
    // "a\nb" gives the line "a" and the tail "b"; "a\n" gives "a" and leaves `tail` untouched, so
    // callers pass an empty one. Blank lines stay in the result, which keeps an index equal to the
    // position in the file.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            tail = text.substr(start);
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::optional<nlohmann::ordered_json> ParseLine(const std::string& line) {
    auto parsed = engine::ParseOrderedJsonQuietly(line);
    // Valid JSON is not enough: `5` or `[1]` parses but is refused, as callers look up and store
    // keyed records.
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

}  // namespace

JsonLinesWriter::JsonLinesWriter(std::string path) : path_(std::move(path)) {}

JsonLinesWriter::~JsonLinesWriter() {
    if (file_) std::fclose(file_);
}

void JsonLinesWriter::Open() {
    opened_ = true;
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string tail;
    // Read in binary, so the string's size is the size on disk and the cut below is exact: 120
    // bytes with a 20-byte tail shrink to 100.
    const std::string existing = ReadFile(path_);
    auto lines = CompleteLines(existing, tail);
    if (!tail.empty()) {
        // A line torn by a crash would glue itself to the next one; cut it off first.
        std::filesystem::resize_file(path_, existing.size() - tail.size(), ec);
        if (ec) {
            engine::Log::Error("{}: cannot cut the torn last line: {}", path_, ec.message());
        } else {
            engine::Log::Warn("{}: the last {} byte(s) were not a whole line (a write cut short); cut off",
                              path_, tail.size());
        }
    }
    // The sequence goes on from the last record that says where it was; when none does, from the count
    // of lines there are (each was one record), so it does not start again at 1 over old ones.
    size_t unreadable = 0;
    bool found = false;
    // From the end, the first line with an integer "seq" settles it: after records 7 and 8 and one
    // garbled line, the next Append uses 9. With three non-blank lines and no number among them,
    // it uses 4.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (auto parsed = ParseLine(*line);
            parsed && parsed->contains("seq") && (*parsed)["seq"].is_number_integer()) {
            lastSequence_ = (*parsed)["seq"].get<int64_t>();
            found = true;
            break;
        }
        if (!line->empty()) ++unreadable;
    }
    if (!found) lastSequence_ = static_cast<int64_t>(unreadable);
    if (unreadable > 0)
        engine::Log::Warn("{}: {} line(s) at the end are not records; the sequence goes on from {}", path_,
                          unreadable, lastSequence_ + 1);
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) engine::Log::Error("{}: cannot open for appending: {}", path_, std::strerror(errno));
}

int64_t JsonLinesWriter::Append(nlohmann::ordered_json object) {
    // Open sets `opened_` before it tries anything, so a failed open is not retried: later calls
    // return 0 without another report.
    if (!opened_) Open();
    if (!file_) return 0;
    nlohmann::ordered_json line;
    line["seq"] = lastSequence_ + 1;
    // A "seq" brought by the caller is dropped; the writer's own was inserted first and so leads
    // the line.
    for (auto& [key, value] : object.items())
        if (key != "seq") line[key] = value;
    const std::string text = engine::DumpJson(line) + "\n";
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        engine::Log::Error("{}: write failed: {}", path_, std::strerror(errno));
        return 0;
    }
    // The number advances only after both write and flush succeed, so a failed Append does not use
    // one up.
    return ++lastSequence_;
}

std::vector<nlohmann::ordered_json> ReadJsonLines(const std::string& path) {
    std::vector<nlohmann::ordered_json> objects;
    std::string tail;
    const auto lines = CompleteLines(ReadFile(path), tail);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Blank lines are passed over silently but still counted, so the line number reported
        // below matches the file.
        if (lines[i].empty()) continue;
        if (auto parsed = ParseLine(lines[i])) {
            objects.push_back(std::move(*parsed));
        } else {
            engine::Log::Error("{}: line {} is not a JSON object; skipped", path, i + 1);
        }
    }
    return objects;
}

}  // namespace platform
