#pragma once

/// `ORVEX_VECTOR_KERNEL` marks a function whose loops the compiler runs in
/// vector registers. On x86-64 Linux with GCC the function is built three
/// times, for the baseline processor (two doubles to a register), for AVX2
/// (four) and for AVX-512 (eight), and the loader picks the widest the
/// processor runs. No build fuses a multiplication and an addition, so all
/// round every operation alike and give the same bits. Elsewhere the mark does
/// nothing; also under ThreadSanitizer, whose instrumented resolver the loader
/// would run before the sanitizer's runtime is up.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__linux__) &&                        \
    !defined(__SANITIZE_THREAD__)
#define ORVEX_VECTOR_KERNEL __attribute__((target_clones("avx512f", "avx2", "default"), optimize("fp-contract=off")))
#define ORVEX_CHOOSING_VECTOR_KERNEL                                                                                \
    __attribute__((target_clones("avx512f", "avx2", "default"), optimize("fp-contract=off", "no-trapping-math")))
#else
#define ORVEX_VECTOR_KERNEL
#define ORVEX_CHOOSING_VECTOR_KERNEL
#endif

/// `ORVEX_CHOOSING_VECTOR_KERNEL` is `ORVEX_VECTOR_KERNEL` for a loop that
/// chooses between values per sample (a larger one, a gain by the envelope's
/// range): the compiler may then compute every choice for every lane and keep
/// one, which a floating-point operation that could trap would otherwise
/// forbid. Only the processor's exception flags, which nothing here reads,
/// can tell the difference; every value keeps its bits.

/// `ORVEX_ALWAYS_INLINE` marks a small step of a kernel that must melt into
/// the loop calling it, so that its values stay in registers from one step to
/// the next; without it the compiler may keep a step with many callers apart.
#if defined(__GNUC__)
#define ORVEX_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define ORVEX_ALWAYS_INLINE inline
#endif
