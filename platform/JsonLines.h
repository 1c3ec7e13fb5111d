#pragma once
// An append-only log of JSON objects, one a line, flushed per line, so a crash loses at most the line
// being written. Each line carries a sequence number that goes on across launches.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {

class JsonLinesWriter {
public:
    explicit JsonLinesWriter(std::string path);
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    // Sets "seq" on the object and appends it; the sequence number used, or 0 when the file cannot be
    // written (reported once).
    int64_t Append(nlohmann::ordered_json object);
    const std::string& Path() const { return path_; }

private:
    void Open();
    std::string path_;
    std::FILE* file_ = nullptr;
    bool opened_ = false;
    int64_t lastSequence_ = 0;
};

// Every complete line of the log, in order. A torn last line (a crash while writing it) is ignored; a
// malformed line elsewhere is reported and skipped. A missing file reads as empty.
std::vector<nlohmann::ordered_json> ReadJsonLines(const std::string& path);

}  // namespace platform
