#pragma once

/// `ORVEX_VECTOR_KERNEL` marks a function whose loops the compiler runs in
/// vector registers. On x86-64 with GCC or Clang the function is built twice,
/// for the baseline processor (two doubles to a register) and for AVX2 (four),
/// and the loader picks the one the processor runs. AVX2 brings no fused
/// multiply-add, so both builds round every operation alike and give the same
/// bits. Elsewhere the mark does nothing.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && defined(__linux__)
#define ORVEX_VECTOR_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define ORVEX_VECTOR_KERNEL
#endif
