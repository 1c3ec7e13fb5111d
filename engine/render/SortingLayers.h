#pragma once
// Named sorting layers in drawing order (earlier names are drawn first). "Default" always exists.
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Replaces the list; "Default" is put first when the list leaves it out; repeats are dropped.
    static void Set(const std::vector<std::string>& namesInDrawOrder);
    // Appends a layer drawn above all others (no change if it exists).
    static void Add(const std::string& name);
    static const std::vector<std::string>& Names();
    static bool Has(const std::string& name);
    // The layer's position in drawing order; an unknown name draws as "Default" (logged once per name).
    static int IndexOf(const std::string& name);
    static void Reset();  // only "Default"
};

}  // namespace engine
