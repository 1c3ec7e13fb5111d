/*
 * Swaps and sets pictures on sprites below an object, logs memory figures and turns asset-dump
 * text into id and path pairs. The sprite helpers keep their findings in lists on the component,
 * so Replace has work only after GetRenderer has filled its list. The memory logger reads system
 * text files and hands the text to parsers that know nothing of files. The dump records are filled
 * by two loaders, which append, and are then searched by id.
 */
#include "core/scene_components/AuthoringAids.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/ui/Image.h"
#include "engine/util/Log.h"

namespace {
// Cuts at each separator and keeps empty pieces: "a//b" gives "a", "" and "b". Empty text gives no
// pieces at all, which GetFolder has to allow for.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    // getline reports nothing after a final separator, so the last empty piece is added here: "a/"
    // gives "a" and "".
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

// The whole text has to be one decimal integer that fits an int. "-3" is read; "12a", " 12",
// "+12", empty text and an overflowing number give nullopt.
std::optional<int> ReadInt(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// With duplicate ids the entry loaded first wins.
std::optional<JE_LoadedData2> FirstWithIndex(const std::vector<JE_LoadedData2>& list, int index) {
    for (const auto& entry : list)
        if (entry.contentIndex == index) return entry;
    return std::nullopt;
}
}  // namespace

void FixImage::Setup() {
    images.clear();
    for (engine::Transform* t : gameObject()->GetComponentsInChildren<engine::Transform>(true)) {
        // The search returns the object's own transform too; it is passed over so that the root
        // keeps its scale and components.
        if (t == transform()) continue;
        auto* sprite = t->gameObject()->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = _sprite;
        t->SetLocalScale({kScale, kScale, kScale});
        if (auto* image = t->gameObject()->GetComponent<engine::Image>()) engine::DestroyImmediate(image);
        images.emplace_back(t);
    }
}

void ReplaceSpriteByName::GetRenderer() {
    renderers.clear();
    for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        renderers.emplace_back(r);
}

// Matched renderers move to `replaced`, unmatched ones stay in `renderers`, and dead references
// drop out. A later call with more pictures therefore retries only the leftovers, while `replaced`
// keeps growing.
void ReplaceSpriteByName::Replace() {
    std::vector<engine::Ref<engine::SpriteRenderer>> unmatched;
    for (auto& r : renderers) {
        if (!r) continue;
        auto match = std::find(sprites.begin(), sprites.end(), r->gameObject()->name);
        if (match == sprites.end()) {
            unmatched.push_back(r);
            continue;
        }
        r->sprite = *match;
        replaced.push_back(r);
    }
    renderers = std::move(unmatched);
}

std::optional<std::pair<long long, long long>> MemoryUsage::SystemMemoryMiB(const std::string& meminfoText) {
    // -1 marks a figure not seen yet, since 0 would be a valid reading.
    long long totalKiB = -1, availableKiB = -1;
    std::istringstream in(meminfoText);
    std::string key;
    long long value = 0;
    std::string unit;
    // Reads key, number and unit as a triple. A line without a unit puts the triples out of step
    // and soon ends the loop, which does no harm because both wanted keys stand near the top of
    // the file.
    while (in >> key >> value >> unit) {
        if (key == "MemTotal:") totalKiB = value;
        if (key == "MemAvailable:") availableKiB = value;
    }
    if (totalKiB < 0 || availableKiB < 0) return std::nullopt;
    // KiB to MiB, rounded down: 16384000 total with 8192000 available gives 8000 used of 16000.
    return std::make_pair((totalKiB - availableKiB) / 1024, totalKiB / 1024);
}

std::optional<long long> MemoryUsage::ResidentMiB(const std::string& statusText) {
    std::istringstream in(statusText);
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can match only there, so this is a test for the
        // prefix; its 6 characters are cut off below.
        if (line.rfind("VmRSS:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        long long kiB = -1;
        if (fields >> kiB && kiB >= 0) return kiB / 1024;
        return std::nullopt;
    }
    return std::nullopt;
}

namespace {
// A file that cannot be opened gives an empty string, which both parsers answer with nullopt, so
// Update skips that log line.
std::string FileText(const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
}  // namespace

void MemoryUsage::Update() {
    if (auto resident = ResidentMiB(FileText("/proc/self/status")))
        engine::Log::Info("Resident memory: {} MB", *resident);
    if (auto memory = SystemMemoryMiB(FileText("/proc/meminfo")))
        engine::Log::Info("Memory Usage: {} MB / {} MB", memory->first, memory->second);
}

// At most the first two parts count: "audio/menu/click" gives "audio/menu", "audio/click" gives
// "audio", and a lone "click" gives itself.
std::string JE_LoadedData2::GetFolder() const {
    std::vector<std::string> parts = Split(content, '/');
    if (parts.size() > 2) return parts[0] + "/" + parts[1];
    return parts.empty() ? std::string() : parts[0];
}

// Joins the second and third parts: "audio/menu/click" gives "menu_click", "audio/click" gives
// "click", and a path without a slash gives an empty name.
std::string JE_LoadedData2::GetFileName() const {
    std::vector<std::string> parts = Split(content, '/');
    if (parts.size() > 2) return parts[1] + "_" + parts[2];
    return parts.size() > 1 ? parts[1] : std::string();
}

void JE_LoadedData1::LogData() const {
    for (const auto& value : native) engine::Log::Info("{}", value);
}

// A word counts anywhere in the text, in matching case; an empty word in the list would accept
// every text.
bool JE_LoadedData0::IsContain(const std::string& raw) const {
    for (const auto& word : listContainCondition)
        if (raw.find(word) != std::string::npos) return true;
    return false;
}

void JE_LoadedData0::LoadListValidName(const std::string& fileText) {
    std::vector<std::string> kept;
    // Dropping the punctuation between quotes makes an id and its path neighbours:
    // {"12":"audio/win"} keeps 12 and audio/win, which become one pair.
    for (const std::string& piece : Split(fileText, '"'))
        if (IsContain(piece) || ReadInt(piece)) kept.push_back(piece);
    for (size_t i = 1; i < kept.size(); ++i) {
        if (!IsContain(kept[i])) continue;
        // The piece before names the id; a path after a path has no number and is passed over.
        if (auto index = ReadInt(kept[i - 1])) listValidName.push_back({*index, kept[i]});
    }
}

void JE_LoadedData0::LoadListRawName() {
    // Entries alternate id and path. Testing k + 1 leaves out an odd last entry and is also right
    // for an empty list; a pair whose id is no number is skipped.
    for (size_t k = 0; k + 1 < versions.native.size(); k += 2)
        if (auto index = ReadInt(versions.native[k])) listRawName.push_back({*index, versions.native[k + 1]});
}

std::optional<JE_LoadedData2> JE_LoadedData0::GetValidName(int index) const {
    return FirstWithIndex(listValidName, index);
}
std::optional<JE_LoadedData2> JE_LoadedData0::GetRawName(int index) const {
    return FirstWithIndex(listRawName, index);
}
