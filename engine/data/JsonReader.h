#pragma once
// Validated reads of authored JSON: a missing or mistyped field gives the caller's default and is
// reported with the file and the field, so the game goes on with what is valid.
#include <fmt/format.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The number as a float when it is one and fits: a double such as 1e308 is finite yet becomes
// infinity as a float, so the range is checked in the type that is stored.
bool FiniteFloat(const nlohmann::json& value, float& out);

class JsonReader {
public:
    // The json must outlive the reader. sourceName is the file name (or "file.json: levels[2]").
    JsonReader(const nlohmann::json& json, std::string sourceName);

    const nlohmann::json& Json() const { return json_; }
    const std::string& Name() const { return name_; }
    bool Has(const std::string& field) const;

    int Int(const std::string& field, int defaultValue);
    float Float(const std::string& field, float defaultValue);
    bool Bool(const std::string& field, bool defaultValue);
    std::string String(const std::string& field, const std::string& defaultValue);
    // An optional field: read into `out` when present; a mistyped one is reported and leaves `out`.
    void ReadOptional(const std::string& field, int& out);
    void ReadOptional(const std::string& field, float& out);
    void ReadOptional(const std::string& field, bool& out);
    void ReadOptional(const std::string& field, std::string& out);
    // The field's array or object, or nullptr (reported) when it is missing or of another kind.
    const nlohmann::json* Array(const std::string& field);
    const nlohmann::json* Object(const std::string& field);
    // A reader for a nested object; its reports count towards this reader too. When the object is
    // missing it is reported once and the child's reads give their defaults quietly.
    JsonReader Child(const std::string& field);

    // A list of non-empty texts (sprite or template names). A bad element is reported and kept empty, so
    // the indexes of the others stay right; a missing or mistyped list gives none (reported).
    std::vector<std::string> Texts(const std::string& field);
    // A reader over `value` (an element or a member this reader found), named "<this>: label"; its
    // reports count towards this reader too.
    JsonReader Nested(const nlohmann::json& value, const std::string& label);

    // Reads each element of an array field with readOne(JsonReader&) -> std::optional<T>. An element
    // is skipped, and reported, when readOne gives nullopt or any of its reads was reported.
    template <typename T, typename ReadOne>
    std::vector<T> Records(const std::string& field, ReadOne readOne);

    // A text field naming one of `names`; the fallback when absent, or (reported) when it names none.
    template <class Enum, size_t N>
    Enum Choice(const std::string& field, const std::pair<const char*, Enum> (&names)[N], Enum fallback) {
        if (!Has(field)) return fallback;
        const std::string text = String(field, "");
        for (const auto& [name, value] : names)
            if (text == name) return value;
        Report(field + ": unknown value \"" + text + "\"");
        return fallback;
    }

    // A text field naming an enumeration member through parse(std::string_view) -> std::optional<E>;
    // nullopt when absent or (reported) when it names none.
    template <class E, class Parse>
    std::optional<E> Enum(const std::string& field, Parse parse) {
        if (!Find(field, "a string")) return std::nullopt;
        const std::string text = String(field, "");
        std::optional<E> value = parse(text);
        if (!value) Report(fmt::format("field '{}' has an unknown value \"{}\"", field, text));
        return value;
    }

    // A file's first reports are logged each; after kReportsShown the rest are counted, and said as one
    // line ("and N more in FILE") once the last reader of that file is gone.
    static constexpr int kReportsShown = 20;

    // Nothing was reported by this reader or any of its children.
    bool Ok() const { return counter_->problems == 0; }
    int Problems() const { return counter_->problems; }
    void Report(const std::string& problem);

private:
    struct Counter {
        int problems = 0;
        std::shared_ptr<Counter> parent;
    };
    // Shared by every reader of one file.
    struct Flood {
        std::string file;
        int shown = 0;
        int more = 0;
        ~Flood();
    };
    JsonReader(const nlohmann::json& json, std::string sourceName, std::shared_ptr<Counter> parent,
               std::shared_ptr<Flood> flood);
    // The field's value, or nullptr after reporting it missing (or this not being an object).
    const nlohmann::json* Find(const std::string& field, const char* wanted);
    void ReportType(const std::string& field, const char* wanted, const nlohmann::json& value,
                    const std::string& fallback);

    const nlohmann::json& json_;
    std::string name_;
    std::shared_ptr<Counter> counter_;
    std::shared_ptr<Flood> flood_;
    bool absent_ = false;  // a Child whose object was missing
};

template <typename T, typename ReadOne>
std::vector<T> JsonReader::Records(const std::string& field, ReadOne readOne) {
    std::vector<T> records;
    const nlohmann::json* array = Array(field);
    if (!array) return records;
    records.reserve(array->size());
    for (size_t i = 0; i < array->size(); ++i) {
        // The element reader's counter is not chained: a skipped record is one report here, not many.
        JsonReader element((*array)[i], name_ + ": " + field + "[" + std::to_string(i) + "]", nullptr,
                           flood_);
        std::optional<T> record = readOne(element);
        if (record && element.Ok()) {
            records.push_back(std::move(*record));
        } else {
            Report(field + "[" + std::to_string(i) + "] skipped");
        }
    }
    return records;
}

}  // namespace engine
