#pragma once

/** Counts heap allocations made on the calling thread while a scope is open: operator new,
    malloc, calloc and realloc (the framework's containers call the C allocator directly).

    Plain builds replace the C allocator of the test executable, which operator new also goes
    through; sanitizer builds, whose runtime owns the allocator, install its allocation hook.
*/
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    int count() const noexcept;

    static void recordAllocation() noexcept;
};
