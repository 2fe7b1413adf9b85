#pragma once
// Counts the heap allocations of a benchmark program through a replaced operator new. Include
// it in the one source file of each benchmark program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> gAllocations{0};

} // namespace

void* operator new(size_t size) {
    ++gAllocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
// This operator new takes its memory from malloc, so free() is the matching release; the
// compiler cannot know that of a replaced operator.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop
