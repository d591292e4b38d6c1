#pragma once

// Hot loops built twice, for AVX2 and the baseline, the loader picking one.
// Under ThreadSanitizer the loader's resolver would run instrumented before
// the sanitizer's run time is up and end the program at once: there the
// loops are built for the baseline alone.
#if defined(__SANITIZE_THREAD__)
#define VAVE_AVX2_CLONES
#else
#define VAVE_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#endif
