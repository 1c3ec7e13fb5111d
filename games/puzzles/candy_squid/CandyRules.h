#pragma once
// The sugar candy's rules, apart from the scene so they can be checked on their own: the misses in a
// row that crack a candy, which outer pieces break off once their two checkpoints are touched, and the
// bag the challenge draws its random candies from.
#include <random>
#include <vector>

namespace candy {

// Misses in a row: a hit starts the count again; reaching the limit loses.
enum class Sample { HIT, MISS, LOST };
class MissCounter {
public:
    explicit MissCounter(int limit = 5) : limit_(limit) {}
    Sample Record(bool onOutline);
    int misses() const { return misses_; }
    int limit() const { return limit_; }
    void SetLimit(int limit) { limit_ = limit; }
    void Clear() { misses_ = 0; }

private:
    int limit_;
    int misses_ = 0;
};

// Outer piece i lies between checkpoints i and i + 1, the last between the last checkpoint and
// checkpoint 0. Marks and returns, in order, the pieces not yet broken whose two checkpoints are touched.
std::vector<int> PiecesToBreak(const std::vector<bool>& touched, std::vector<bool>& broken);

// Each index of 0 .. count - 1 once, in random order, before any comes again.
class RandomBag {
public:
    int Draw(int count, std::mt19937& random);
    std::vector<int>& items() { return items_; }

private:
    std::vector<int> items_;
};

}  // namespace candy
