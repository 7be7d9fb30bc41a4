#pragma once

// Hot per-bin loops are built twice on x86-64: for AVX2 and for the baseline,
// chosen once at load time by the CPU. Element-wise arithmetic gives the same
// bits either way (no fused multiply-add, no reassociation), so a result never
// depends on the machine.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__) \
    && !defined(__SANITIZE_ADDRESS__)
#define ZV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZV_VECTOR_CLONES
#endif
