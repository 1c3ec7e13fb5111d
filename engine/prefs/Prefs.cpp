/*
 * Turns typed values into raw text with a type tag and hands them to one process-wide backend,
 * made in memory on first use if none was installed. Getters go back the other way: the tag must
 * match and, for numbers, the text must parse, or the caller's default is returned. The backend
 * pointer and the notice flag are shared without a lock, so replacing the backend must not overlap
 * other calls.
 */
#include "engine/prefs/Prefs.h"

#include <fmt/format.h>

#include <charconv>
#include <system_error>

#include "engine/core/Runtime.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

std::unique_ptr<PrefsBackend>& Store() {
    static std::unique_ptr<PrefsBackend> store;
    return store;
}

bool& NoticeTaken() {
    static bool taken = false;
    return taken;
}

// Reads the raw text when the key holds the wanted type; any other type reads as absent.
bool ReadTyped(const std::string& key, PrefType wanted, std::string& raw) {
    PrefType stored{};
    return Prefs::Backend().Read(key, stored, raw) && stored == wanted;
}

// The whole text must be a number in range: "12x" stops at the x, short of the end, and fails
// instead of giving 12.
template <typename Number>
bool ParseNumber(const std::string& raw, Number& value) {
    const char* end = raw.data() + raw.size();
    const auto [stop, error] = std::from_chars(raw.data(), end, value);
    return error == std::errc() && stop == end;
}

}  // namespace

void Prefs::Use(std::unique_ptr<PrefsBackend> backend) {
    // The new backend already exists when this assignment destroys the old one; an SQLite store
    // then waits a limited time for its queued changes.
    Store() = backend ? std::move(backend) : MakeMemoryPrefs();
    NoticeTaken() = false;
}

PrefsBackend& Prefs::Backend() {
    auto& store = Store();
    if (!store) store = MakeMemoryPrefs();
    return *store;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    std::string raw;
    // An absent key or another type gives the default silently; only bad text under the right type
    // is logged.
    if (!ReadTyped(key, PrefType::Int, raw)) return defaultValue;
    int value = 0;
    if (ParseNumber(raw, value)) return value;
    Log::Error("prefs: '{}' holds an unreadable integer '{}'", key, raw);
    return defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    std::string raw;
    if (!ReadTyped(key, PrefType::Float, raw)) return defaultValue;
    float value = 0;
    if (ParseNumber(raw, value)) return value;
    Log::Error("prefs: '{}' holds an unreadable float '{}'", key, raw);
    return defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::string raw;
    return ReadTyped(key, PrefType::String, raw) ? raw : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    Backend().Write(key, PrefType::Int, fmt::format("{}", value));
}

void Prefs::SetFloat(const std::string& key, float value) {
    // fmt writes the shortest text that reads back as the same float (nan and inf included).
    Backend().Write(key, PrefType::Float, fmt::format("{}", value));
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Backend().Write(key, PrefType::String, value);
}

// Ignores the type, so a key stored as a float counts here although GetInt returns its default.
bool Prefs::HasKey(const std::string& key) {
    return Backend().Has(key);
}
void Prefs::DeleteKey(const std::string& key) {
    Backend().Delete(key);
}
void Prefs::DeleteAll() {
    Backend().DeleteAll();
}
void Prefs::Save() {
    Backend().Flush();
}
size_t Prefs::Close(double waitSeconds) {
    return Backend().Close(waitSeconds);
}
std::string Prefs::TakeNotKeptNotice() {
    std::string reason = Backend().NotKeptReason();
    // An empty reason leaves the flag unset, so a reason that appears later is still reported.
    if (reason.empty() || NoticeTaken()) return {};
    NoticeTaken() = true;
    return reason;
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const ResetHook kPrefsReset{ResetStage::Engine, "prefs", [] { Prefs::Use(nullptr); }};
}  // namespace

}  // namespace engine
