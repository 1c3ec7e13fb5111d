/*
 * Holds one process-wide list of layer names whose positions are the drawing order. Set and Add
 * keep the names unique and "Default" present, which IndexOf relies on when it meets an unknown
 * name. After Set({"Back", "Front"}) the list is Default, Back, Front, so "Front" is 2 and an
 * unregistered name is 0.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/util/Log.h"

namespace engine {
namespace {

struct LayerState {
    std::vector<std::string> names{"Default"};
    std::set<std::string> reportedUnknown;
};

LayerState& State() {
    static LayerState state;
    return state;
}

}  // namespace

void SortingLayers::Set(const std::vector<std::string>& namesInDrawOrder) {
    auto& state = State();
    state.names.clear();
    for (auto& name : namesInDrawOrder)
        if (std::find(state.names.begin(), state.names.end(), name) == state.names.end())
            state.names.push_back(name);
    if (std::find(state.names.begin(), state.names.end(), "Default") == state.names.end())
        state.names.insert(state.names.begin(), "Default");
    // A name still missing from the new list is warned about once more.
    state.reportedUnknown.clear();
}

void SortingLayers::Add(const std::string& name) {
    if (!Has(name)) State().names.push_back(name);
}

const std::vector<std::string>& SortingLayers::Names() {
    return State().names;
}

bool SortingLayers::Has(const std::string& name) {
    auto& names = State().names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

int SortingLayers::IndexOf(const std::string& name) {
    auto& state = State();
    for (size_t i = 0; i < state.names.size(); ++i)
        if (state.names[i] == name) return static_cast<int>(i);
    if (state.reportedUnknown.insert(name).second)
        Log::Warn("sorting layer \"{}\" is not registered; drawn as \"Default\"", name);
    // Ends after one further call, since the list holds "Default".
    return IndexOf("Default");
}

void SortingLayers::Reset() {
    State() = LayerState{};
}

}  // namespace engine
