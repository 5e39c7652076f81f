/*
 * Counts heap allocations per thread by hooking the allocator. Constructing an AllocationCounter
 * resets its thread's count and switches counting on; recordAllocation, called from the allocator
 * hook, increments only while counting is on. Sanitizer builds install the sanitizer's malloc
 * hook. Other builds replace malloc, calloc, realloc and memalign with versions that count and
 * then forward to glibc's internal functions.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstddef>

namespace
{
// Thread-local, so allocations on threads without an open counter are never counted.
thread_local bool counting = false;
thread_local int allocations = 0;
} // namespace

AllocationCounter::AllocationCounter()
{
    // The count starts at zero, so count() reports only allocations made since this counter was
    // built.
    allocations = 0;
    counting = true;
}

AllocationCounter::~AllocationCounter()
{
    counting = false;
}

int AllocationCounter::count() const noexcept
{
    return allocations;
}

void AllocationCounter::recordAllocation() noexcept
{
    // Runs inside malloc itself, so it only touches thread-local plain values.
    if (counting)
        ++allocations;
}

#if defined(__has_feature)
 #if __has_feature(address_sanitizer)
  // Clang reports AddressSanitizer through __has_feature, and GCC through __SANITIZE_ADDRESS__.
  #define ZORBANEL_SANITIZER_ALLOCATOR 1
 #endif
#endif
#if defined(__SANITIZE_ADDRESS__)
 #define ZORBANEL_SANITIZER_ALLOCATOR 1
#endif

#if ZORBANEL_SANITIZER_ALLOCATOR

extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*mallocHook) (const volatile void*, std::size_t),
                                                          void (*freeHook) (const volatile void*));

namespace
{
// Installed before main, so every allocation of the tests' threads reaches the counter.
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (
    [] (const volatile void*, std::size_t) { AllocationCounter::recordAllocation(); },
    [] (const volatile void*) {});
} // namespace

#else

// glibc lets a program replace its allocator; these forward to glibc's own after counting.
// operator new and the framework's HeapBlock both end up here.
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);
    void* memalign (std::size_t, std::size_t); // glibc's own, declared where the others are

    void* malloc (std::size_t size)
    {
        AllocationCounter::recordAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        AllocationCounter::recordAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        AllocationCounter::recordAllocation();
        return __libc_realloc (p, size);
    }

    void* memalign (std::size_t alignment, std::size_t size)
    {
        AllocationCounter::recordAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        // aligned_alloc and posix_memalign reach the counted memalign, so each of their calls is
        // counted once.
        return memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        *result = memalign (alignment, size);
        // A null result maps to ENOMEM, as posix_memalign reports failure.
        return *result != nullptr ? 0 : ENOMEM;
    }

    void free (void* p)
    {
        // Frees are not counted; only allocations are.
        __libc_free (p);
    }
}

#endif
