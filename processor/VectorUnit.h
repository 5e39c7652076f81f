#pragma once

// Whether the SSE2 vector unit may be used: every x86-64 processor has one. Elsewhere the
// plain loops stand in, which give the same numbers.
#if defined(__SSE2__) || defined(_M_X64)
    #include <emmintrin.h>
    #define ZORBANEL_SSE2 1
#else
    #define ZORBANEL_SSE2 0
#endif
