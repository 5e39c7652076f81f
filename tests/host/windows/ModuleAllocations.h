#pragma once

#include <initializer_list>

/** Counts the heap allocations a loaded module makes on the calling thread while a scope is
    open, and which of them were made inside given functions of the module.

    A plug-in module on Windows carries its own copy of the C++ runtime, so replacing the host's
    allocator cannot see it; instead the C allocator entries of the module's import table
    (malloc, calloc, realloc and the aligned forms, which its operator new and the framework's
    containers end in) are pointed at counting wrappers. Each allocation's stack tells whether
    one of the given functions was running: the functions are found by name in the module file's
    symbol table, so the module must not be stripped.
*/
class ModuleAllocations
{
public:
    /** Starts counting on the calling thread. */
    ModuleAllocations();
    ~ModuleAllocations();

    /** Every allocation the module made. */
    int count() const noexcept;

    /** The allocations made while one of the watched functions was on the stack. */
    int countInside() const noexcept;

    /** Routes the import table of the loaded module with the given file name (for example
        "Zorbanel.vst3") through the counter, and watches the functions whose symbol names
        contain one of the given parts. Says whether it found the module, an allocator entry
        and every function. Once per process. */
    static bool watchModule (const wchar_t* fileName, std::initializer_list<const char*> functionNameParts);
};
