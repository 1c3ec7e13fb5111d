#pragma once
// Counting every heap allocation shows whether a measured piece allocates at all. Included by exactly
// one file of a benchmark program: it replaces the program's global operator new and delete. GCC
// cannot see that these replace the global pair and warns about free() on memory from operator new.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> allocations{0};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
