#pragma once

/** Marks a call a host makes on its audio thread, for as long as the object lives.

    Programs linked with LLVM's RealtimeSanitizer runtime (the real-time sanitizer stage of the
    tests) report every allocation, lock and system call made inside the stretch, and stop.
    Elsewhere the runtime's entry points are absent and a mark costs one test of a null pointer.
    The runtime's public header hides these two, so they are declared here, weak.
*/
#if defined(__linux__)
extern "C" void __rtsan_realtime_enter() __attribute__ ((weak));
extern "C" void __rtsan_realtime_exit() __attribute__ ((weak));
#endif

class RealtimeStretch
{
public:
    RealtimeStretch() noexcept
    {
       #if defined(__linux__)
        if (__rtsan_realtime_enter != nullptr)
            __rtsan_realtime_enter();
       #endif
    }

    ~RealtimeStretch()
    {
       #if defined(__linux__)
        if (__rtsan_realtime_exit != nullptr)
            __rtsan_realtime_exit();
       #endif
    }

    RealtimeStretch (const RealtimeStretch&) = delete;
    RealtimeStretch& operator= (const RealtimeStretch&) = delete;
};
