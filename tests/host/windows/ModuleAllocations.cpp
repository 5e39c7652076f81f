/*
 * Counts heap allocations made through a loaded module by rewriting its import address table:
 * watchModule finds the module's by-name imports of the C allocator functions and points each slot
 * at a wrapper. Each wrapper bumps a thread-local counter, then forwards to the real function.
 * Constructing ModuleAllocations zeroes the count and turns counting on for the calling thread,
 * destroying it turns counting off, and count reads the total. Call watchModule before opening a
 * scope, because only calls through patched slots are seen.
 */
#include "host/windows/ModuleAllocations.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace
{
// Thread-local, so allocations on any other thread are never counted, and each thread needs its
// own open scope.
thread_local bool counting = false;
thread_local int allocations = 0;

void record() noexcept
{
    if (counting)
        ++allocations;
}

// Forward to the allocator this program imports itself, which is the module's too: both come
// from the same C runtime DLL.
void* countedMalloc (size_t size) { record(); return std::malloc (size); }
void* countedCalloc (size_t count, size_t size) { record(); return std::calloc (count, size); }
void* countedRealloc (void* p, size_t size) { record(); return std::realloc (p, size); }
void* countedAlignedMalloc (size_t size, size_t alignment) { record(); return _aligned_malloc (size, alignment); }
void* countedAlignedRealloc (void* p, size_t size, size_t alignment) { record(); return _aligned_realloc (p, size, alignment); }

struct Replacement
{
    const char* name;
    void* function;
};

const Replacement replacements[] {
    { "malloc", reinterpret_cast<void*> (countedMalloc) },
    { "calloc", reinterpret_cast<void*> (countedCalloc) },
    { "realloc", reinterpret_cast<void*> (countedRealloc) },
    { "_aligned_malloc", reinterpret_cast<void*> (countedAlignedMalloc) },
    { "_aligned_realloc", reinterpret_cast<void*> (countedAlignedRealloc) },
};

// Linear search by exact name; a name not in the table yields nullptr, and the caller then leaves
// that slot untouched.
void* replacementFor (const char* name)
{
    for (const auto& r : replacements)
        if (std::strcmp (r.name, name) == 0)
            return r.function;

    return nullptr;
}

// Turns a relative virtual address from the PE headers into a pointer by adding it to the module's
// base address, which is what an HMODULE holds.
template <typename T>
T* at (HMODULE module, DWORD offset)
{
    return reinterpret_cast<T*> (reinterpret_cast<BYTE*> (module) + offset);
}

// Import table pages are normally read-only once loaded, so the slot's page is made writable for
// the single store, then its earlier protection is restored.
void overwrite (ULONG_PTR& slot, void* function)
{
    DWORD previous = 0;
    VirtualProtect (&slot, sizeof (slot), PAGE_READWRITE, &previous);
    slot = reinterpret_cast<ULONG_PTR> (function);
    VirtualProtect (&slot, sizeof (slot), previous, &previous);
}
} // namespace

// Zeroing here means each scope's count starts from zero on its thread.
ModuleAllocations::ModuleAllocations()
{
    allocations = 0;
    counting = true;
}

ModuleAllocations::~ModuleAllocations()
{
    counting = false;
}

int ModuleAllocations::count() const noexcept
{
    return allocations;
}

bool ModuleAllocations::watchModule (const wchar_t* fileName)
{
    const auto module = GetModuleHandleW (fileName);

    if (module == nullptr)
        return false;

    const auto* dos = at<IMAGE_DOS_HEADER> (module, 0);
    const auto* nt = at<IMAGE_NT_HEADERS> (module, (DWORD) dos->e_lfanew);
    const auto& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    int replaced = 0;

    // The descriptor list ends with an all-zero entry, detected by its Name. OriginalFirstThunk
    // lists the imported names and FirstThunk the bound addresses in the same order, so the two
    // are walked in step.
    for (auto* library = at<IMAGE_IMPORT_DESCRIPTOR> (module, directory.VirtualAddress); library->Name != 0; ++library)
    {
        auto* names = at<IMAGE_THUNK_DATA> (module, library->OriginalFirstThunk);
        auto* slots = at<IMAGE_THUNK_DATA> (module, library->FirstThunk);

        for (; names->u1.AddressOfData != 0; ++names, ++slots)
        {
            // An import by ordinal has no name to compare, so its slot is skipped.
            if (IMAGE_SNAP_BY_ORDINAL (names->u1.Ordinal))
                continue;

            const auto* import = at<IMAGE_IMPORT_BY_NAME> (module, (DWORD) names->u1.AddressOfData);

            if (auto* replacement = replacementFor (reinterpret_cast<const char*> (import->Name)))
            {
                overwrite (slots->u1.Function, replacement);
                ++replaced;
            }
        }
    }

    // False when the module imports none of the five allocator names by name, so the caller can
    // tell that nothing would be counted.
    return replaced > 0;
}
