#include "host/windows/ModuleAllocations.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <string>
#include <vector>

namespace
{
thread_local bool counting = false;
thread_local int allocations = 0, allocationsInside = 0;

HMODULE watchedModule = nullptr;
std::vector<DWORD> watchedFunctions; ///< their addresses relative to the module

bool insideWatchedFunction() noexcept
{
    constexpr int maxFrames = 48;
    std::array<void*, maxFrames> frames {};
    const auto numFrames = CaptureStackBackTrace (0, maxFrames, frames.data(), nullptr);

    for (int i = 0; i < numFrames; ++i)
    {
        DWORD64 imageBase = 0;
        const auto* function = RtlLookupFunctionEntry ((DWORD64) frames[(size_t) i], &imageBase, nullptr);

        if (function != nullptr && imageBase == (DWORD64) watchedModule
            && std::find (watchedFunctions.begin(), watchedFunctions.end(), function->BeginAddress) != watchedFunctions.end())
            return true;
    }

    return false;
}

void record() noexcept
{
    if (! counting)
        return;

    ++allocations;
    allocationsInside += insideWatchedFunction() ? 1 : 0;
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

void* replacementFor (const char* name)
{
    for (const auto& r : replacements)
        if (std::strcmp (r.name, name) == 0)
            return r.function;

    return nullptr;
}

template <typename T>
T* at (HMODULE module, DWORD offset)
{
    return reinterpret_cast<T*> (reinterpret_cast<BYTE*> (module) + offset);
}

const IMAGE_NT_HEADERS* headersOf (HMODULE module)
{
    return at<IMAGE_NT_HEADERS> (module, (DWORD) at<IMAGE_DOS_HEADER> (module, 0)->e_lfanew);
}

void overwrite (ULONG_PTR& slot, void* function)
{
    DWORD previous = 0;
    VirtualProtect (&slot, sizeof (slot), PAGE_READWRITE, &previous);
    slot = reinterpret_cast<ULONG_PTR> (function);
    VirtualProtect (&slot, sizeof (slot), previous, &previous);
}

int replaceAllocatorImports (HMODULE module)
{
    const auto& directory = headersOf (module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    int replaced = 0;

    for (auto* library = at<IMAGE_IMPORT_DESCRIPTOR> (module, directory.VirtualAddress); library->Name != 0; ++library)
    {
        auto* names = at<IMAGE_THUNK_DATA> (module, library->OriginalFirstThunk);
        auto* slots = at<IMAGE_THUNK_DATA> (module, library->FirstThunk);

        for (; names->u1.AddressOfData != 0; ++names, ++slots)
        {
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

    return replaced;
}

/** The addresses, relative to the module, of the functions whose names in the module file's
    symbol table contain one of the parts: the loaded image carries no symbols, its file does. */
std::vector<DWORD> findFunctions (HMODULE module, std::initializer_list<const char*> nameParts)
{
    std::array<wchar_t, MAX_PATH> path {};
    GetModuleFileNameW (module, path.data(), (DWORD) path.size());
    std::ifstream in (path.data(), std::ios::binary);
    const std::vector<char> file { std::istreambuf_iterator<char> (in), {} };

    const auto& header = headersOf (module)->FileHeader;
    const auto* sections = IMAGE_FIRST_SECTION (headersOf (module));
    const auto symbolsEnd = (size_t) header.PointerToSymbolTable + (size_t) header.NumberOfSymbols * IMAGE_SIZEOF_SYMBOL;

    if (header.PointerToSymbolTable == 0 || symbolsEnd > file.size())
        return {};

    const char* strings = file.data() + symbolsEnd;
    std::vector<DWORD> found;

    for (DWORD i = 0; i < header.NumberOfSymbols; ++i)
    {
        IMAGE_SYMBOL symbol;
        std::memcpy (&symbol, file.data() + header.PointerToSymbolTable + (size_t) i * IMAGE_SIZEOF_SYMBOL, sizeof (symbol));
        i += symbol.NumberOfAuxSymbols;

        if (symbol.SectionNumber <= 0 || symbol.SectionNumber > header.NumberOfSections || ! ISFCN (symbol.Type))
            continue;

        const std::string name = symbol.N.Name.Short != 0
                                     ? std::string (reinterpret_cast<const char*> (symbol.N.ShortName), strnlen (reinterpret_cast<const char*> (symbol.N.ShortName), 8))
                                     : std::string (strings + symbol.N.Name.Long);

        if (std::any_of (nameParts.begin(), nameParts.end(), [&] (const char* part) { return name.find (part) != std::string::npos; }))
            found.push_back (sections[symbol.SectionNumber - 1].VirtualAddress + symbol.Value);
    }

    return found;
}
} // namespace

ModuleAllocations::ModuleAllocations()
{
    allocations = allocationsInside = 0;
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

int ModuleAllocations::countInside() const noexcept
{
    return allocationsInside;
}

bool ModuleAllocations::watchModule (const wchar_t* fileName, std::initializer_list<const char*> functionNameParts)
{
    const auto module = GetModuleHandleW (fileName);

    if (module == nullptr)
        return false;

    watchedModule = module;
    watchedFunctions = findFunctions (module, functionNameParts);
    return watchedFunctions.size() >= functionNameParts.size() && replaceAllocatorImports (module) > 0;
}
