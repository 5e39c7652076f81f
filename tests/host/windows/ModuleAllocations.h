#pragma once

/** Counts the heap allocations a loaded module makes on the calling thread while a scope is
    open. A plug-in module on Windows carries its own copy of the C++ runtime, so replacing the
    host's allocator cannot see it; instead the C allocator entries of the module's import table
    (malloc, calloc, realloc and the aligned forms, which its operator new and the framework's
    containers end in) are pointed at counting wrappers.
*/
class ModuleAllocations
{
public:
    /** Starts counting on the calling thread. */
    ModuleAllocations();
    ~ModuleAllocations();

    int count() const noexcept;

    /** Routes the import table of the loaded module with the given file name (for example
        "Zorbanel.vst3") through the counter; says whether it found the module and at least one
        allocator entry. Once per module and process. */
    static bool watchModule (const wchar_t* fileName);
};
