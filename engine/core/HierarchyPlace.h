#pragma once
// Where a transform comes in a walk of the scene (roots in order, each parent before its children,
// earlier siblings first), for lists kept apart from the scene that must follow its order.
#include <cstddef>
#include <vector>

namespace engine {
class Transform;
namespace detail {

// The transform's root's place among the roots and its place among its siblings at each level below,
// each counted from 1: two such lists compare as the places do, and a parent's list is the start of
// its children's.
void HierarchyPlace(const Transform* t, std::vector<size_t>& place);

}  // namespace detail
}  // namespace engine
