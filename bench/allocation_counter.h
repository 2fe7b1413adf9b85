#pragma once
// Counts the heap allocations of a program through a replaced operator new, and fails one of
// them on request (a test of what an allocation failure leaves behind). Include it in the one
// source file of each program that uses it.

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> gAllocations{0};
// The number gAllocations reaches at the allocation that throws std::bad_alloc; 0: none.
std::atomic<size_t> gFailingAllocation{0};

} // namespace

void* operator new(size_t size) {
    if (++gAllocations == gFailingAllocation.load())
        throw std::bad_alloc();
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
