#pragma once
// The progress record's stored form: compact JSON with the four lists in field order,
// {"beginner":[1,2],"medium":[],"expert":[],"master":[]}.
#include <optional>
#include <string>

#include "games/puzzles/one_line/OneLineTypes.h"

namespace one_line_save {
std::string ToJson(const DataSaveModule& record);
// The record, or nullopt (reported with `source`) for text that is not JSON or not four lists of whole
// numbers.
std::optional<DataSaveModule> FromJson(const std::string& text, const std::string& source);
}  // namespace one_line_save
