#pragma once

/** Counts heap allocations made on the calling thread while a scope is open. The global
    operator new of the realtime test executable reports to it. */
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    int count() const noexcept;

    static void recordAllocation() noexcept;
};
