/*
 * Reads typed fields from a JSON object, giving the caller's default and reporting a problem when
 * a field is missing or of the wrong kind. The getters fetch through Find, check the kind and send
 * problems to Report, which logs the first kReportsShown and only counts the rest. Readers made by
 * Nested and Child share the Flood of the reader they came from, so that limit covers the whole
 * tree. Counters are linked to their parents, so a problem deep down also shows in the readers
 * above it.
 */
#include "engine/data/JsonReader.h"

#include <cmath>
#include <limits>

#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

// Integers are tested before floats because the two get different names. The last line catches
// kinds not listed, such as a discarded value.
const char* KindName(const nlohmann::json& value) {
    if (value.is_number_integer()) return "an integer";
    if (value.is_number_float()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_boolean()) return "a boolean";
    if (value.is_null()) return "null";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "something else";
}

// Writes out only on success, so a caller can load it with a default first.
bool FitsInt(const nlohmann::json& value, int& out) {
    // Unsigned values also pass is_number_integer, so they are handled first: read as int64_t,
    // 18446744073709551615 would wrap to -1 and be accepted.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(number);
        return true;
    }
    // Authoring tools write 3 as 3.0 now and then; that is still the integer 3.
    if (value.is_number_float()) {
        const auto number = value.get<double>();
        // 3.0 passes, 3.5 fails the trunc test and 3e9 fails the range. The range has to be
        // checked before the cast, which is undefined for a double that does not fit.
        if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(number);
        return true;
    }
    return false;
}

}  // namespace

JsonReader::JsonReader(const nlohmann::json& json, std::string sourceName)
    : JsonReader(json, std::move(sourceName), nullptr, nullptr) {}

JsonReader::JsonReader(const nlohmann::json& json, std::string sourceName, std::shared_ptr<Counter> parent,
                       std::shared_ptr<Flood> flood)
    : json_(json),
      name_(std::move(sourceName)),
      counter_(std::make_shared<Counter>()),
      flood_(std::move(flood)) {
    counter_->parent = std::move(parent);
    // No flood passed in means this is the top reader of a tree, so it starts the shared one.
    if (!flood_) {
        flood_ = std::make_shared<Flood>();
        // Keeps the part before the first ": ", so "a.json: items" gives "a.json"; with no
        // separator, find gives npos and the whole name is kept.
        flood_->file = name_.substr(0, name_.find(": "));
    }
}

// Runs when the last reader sharing it is gone, so the count of unlogged problems comes once,
// after the logged ones.
JsonReader::Flood::~Flood() {
    if (more > 0) Log::Error("{}: and {} more in {}", file, more, file);
}

void JsonReader::Report(const std::string& problem) {
    if (flood_->shown < kReportsShown) {
        ++flood_->shown;
        Log::Error("{}: {}", name_, problem);
    } else {
        ++flood_->more;
    }
    // Unlogged problems count too. One found two levels down adds 1 to its own reader, the one
    // above and the top.
    for (Counter* counter = counter_.get(); counter; counter = counter->parent.get()) ++counter->problems;
}

bool FiniteFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // Compared as a double, before narrowing: 1e39 is finite there but beyond the float range.
    // Values too small for a float are accepted and may round to 0.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(number);
    return true;
}

// A field holding null still counts as present, so ReadOptional reports it as the wrong kind.
bool JsonReader::Has(const std::string& field) const {
    return json_.is_object() && json_.contains(field);
}

// A null result has already been reported, or belongs to an absent reader, so callers return their
// default without another report.
const nlohmann::json* JsonReader::Find(const std::string& field, const char* wanted) {
    if (absent_) return nullptr;
    if (!json_.is_object()) {
        Report(fmt::format("expected an object with field '{}' but found {}", field, KindName(json_)));
        return nullptr;
    }
    const auto found = json_.find(field);
    if (found == json_.end()) {
        Report(fmt::format("field '{}' is missing ({} expected)", field, wanted));
        return nullptr;
    }
    // Points into the JSON itself and lasts only as long as that value is neither destroyed nor
    // changed.
    return &*found;
}

// The fallback is text added to the end: reading "x" as Int with default 5 logs that the field
// should be an integer but is a string ("x"), using 5.
void JsonReader::ReportType(const std::string& field, const char* wanted, const nlohmann::json& value,
                            const std::string& fallback) {
    Report(fmt::format("field '{}' should be {} but is {}{}", field, wanted, KindName(value), fallback));
}

int JsonReader::Int(const std::string& field, int defaultValue) {
    const nlohmann::json* value = Find(field, "an integer");
    int result = defaultValue;
    if (value && !FitsInt(*value, result)) {
        // For a number such as 3e9 or 2.5, naming the range avoids a message that asks for an
        // integer and then says it found one.
        const char* wanted = value->is_number() ? "an integer within range" : "an integer";
        ReportType(field, wanted, *value, fmt::format(" ({}), using {}", JsonExcerpt(*value), defaultValue));
        return defaultValue;
    }
    return result;
}

float JsonReader::Float(const std::string& field, float defaultValue) {
    const nlohmann::json* value = Find(field, "a number");
    if (!value) return defaultValue;
    // Kept apart from the range check below so that each failure names what was expected.
    if (!value->is_number()) {
        ReportType(field, "a number", *value, fmt::format(", using {}", defaultValue));
        return defaultValue;
    }
    float result = defaultValue;
    if (!FiniteFloat(*value, result)) {
        ReportType(field, "a number within the float range", *value,
                   fmt::format(" ({}), using {}", JsonExcerpt(*value), defaultValue));
        return defaultValue;
    }
    return result;
}

bool JsonReader::Bool(const std::string& field, bool defaultValue) {
    const nlohmann::json* value = Find(field, "a boolean");
    if (!value) return defaultValue;
    if (!value->is_boolean()) {
        ReportType(field, "a boolean", *value, fmt::format(", using {}", defaultValue));
        return defaultValue;
    }
    return value->get<bool>();
}

std::string JsonReader::String(const std::string& field, const std::string& defaultValue) {
    const nlohmann::json* value = Find(field, "a string");
    if (!value) return defaultValue;
    if (!value->is_string()) {
        ReportType(field, "a string", *value, fmt::format(", using \"{}\"", defaultValue));
        return defaultValue;
    }
    return value->get<std::string>();
}

// Null covers both missing and wrong kind; an empty array is a valid pointer, so callers can tell
// them apart.
const nlohmann::json* JsonReader::Array(const std::string& field) {
    const nlohmann::json* value = Find(field, "an array");
    if (value && !value->is_array()) {
        ReportType(field, "an array", *value, "");
        return nullptr;
    }
    return value;
}

const nlohmann::json* JsonReader::Object(const std::string& field) {
    const nlohmann::json* value = Find(field, "an object");
    if (value && !value->is_object()) {
        ReportType(field, "an object", *value, "");
        return nullptr;
    }
    return value;
}

// The current value of out serves as the default: a missing field is silent, and a wrong one is
// reported and leaves out as it was.
void JsonReader::ReadOptional(const std::string& field, int& out) {
    if (Has(field)) out = Int(field, out);
}
void JsonReader::ReadOptional(const std::string& field, float& out) {
    if (Has(field)) out = Float(field, out);
}
void JsonReader::ReadOptional(const std::string& field, bool& out) {
    if (Has(field)) out = Bool(field, out);
}
void JsonReader::ReadOptional(const std::string& field, std::string& out) {
    if (Has(field)) out = String(field, out);
}

std::vector<std::string> JsonReader::Texts(const std::string& field) {
    std::vector<std::string> texts;
    const nlohmann::json* list = Array(field);
    if (!list) return texts;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& element = (*list)[i];
        if (element.is_string() && !element.get<std::string>().empty()) {
            texts.push_back(element.get<std::string>());
        } else {
            Report(
                fmt::format("{}[{}] should be a non-empty string but is {}", field, i, JsonExcerpt(element)));
            // An empty text holds the place of a bad element, so indices still match the JSON:
            // ["a", 5, "b"] gives "a", "", "b".
            texts.emplace_back();
        }
    }
    return texts;
}

// For values the caller already holds, such as array elements; the label extends the name shown in
// reports.
JsonReader JsonReader::Nested(const nlohmann::json& value, const std::string& label) {
    return JsonReader(value, name_ + ": " + label, counter_, flood_);
}

JsonReader JsonReader::Child(const std::string& field) {
    // Static, so it outlives the readers made over it.
    static const nlohmann::json empty_object = nlohmann::json::object();
    const nlohmann::json* value = Object(field);
    if (value) return JsonReader(*value, name_ + ": " + field, counter_, flood_);
    // Reported once here; its fields then give their defaults without a report each.
    JsonReader absent(empty_object, name_ + ": " + field, nullptr, flood_);
    // Find then returns null without a report, and a Child of this reader is absent as well, so a
    // whole missing branch is reported once.
    absent.absent_ = true;
    // Set directly because Object has already logged and counted the problem above; this only lets
    // the absent reader show it too.
    absent.counter_->problems = 1;
    return absent;
}

}  // namespace engine
