#include "runtime/render/PixelBytes.h"

#include "runtime/render/CpuFeatures.h"

#include <QtEndian>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VELMORA_X86 1
#endif

namespace rt {

namespace {

constexpr quint32 kOpaque = 0xFF000000u;

// The scalar tail of every form; the words may sit at any byte offset.
void swapTail(const uchar* from, qsizetype count, uchar* to, quint32 orMask) {
    for (qsizetype i = 0; i < count; ++i) {
        quint32 word;
        std::memcpy(&word, from + i * 4, 4);
        word = qbswap(word) | orMask;
        std::memcpy(to + i * 4, &word, 4);
    }
}

#ifdef VELMORA_X86
// Swaps the bytes of each 32-bit word: within each 16-bit half, then the halves.
inline __m128i swap4(__m128i x) {
    x = _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xB1), 0xB1);
}

void swapSse2(const uchar* from, qsizetype count, uchar* to, quint32 orMask) {
    const __m128i mask = _mm_set1_epi32(int(orMask));
    qsizetype i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i * 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i * 4), _mm_or_si128(swap4(x), mask));
    }
    swapTail(from + i * 4, count - i, to + i * 4, orMask);
}

__attribute__((target("avx2"))) void swapAvx2(const uchar* from, qsizetype count, uchar* to, quint32 orMask) {
    const __m256i order = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0,
                                           7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    const __m256i mask = _mm256_set1_epi32(int(orMask));
    qsizetype i = 0;
    for (; i + 16 <= count; i += 16) {
        const auto* in = reinterpret_cast<const __m256i*>(from + i * 4);
        auto* out = reinterpret_cast<__m256i*>(to + i * 4);
        const __m256i a = _mm256_loadu_si256(in), b = _mm256_loadu_si256(in + 1);
        _mm256_storeu_si256(out, _mm256_or_si256(_mm256_shuffle_epi8(a, order), mask));
        _mm256_storeu_si256(out + 1, _mm256_or_si256(_mm256_shuffle_epi8(b, order), mask));
    }
    // The narrower form is plain SSE2, which stalls while the upper halves are in use.
    _mm256_zeroupper();
    swapSse2(from + i * 4, count - i, to + i * 4, orMask);
}
#endif

void swap(const uchar* from, qsizetype count, uchar* to, quint32 orMask) {
#ifdef VELMORA_X86
    if (CpuFeatures::avx2())
        swapAvx2(from, count, to, orMask);
    else
        swapSse2(from, count, to, orMask);
#else
    swapTail(from, count, to, orMask);
#endif
}

} // namespace

void PixelBytes::fromOpaque(const quint32* pixels, qsizetype count, uchar* bytes) {
    // Swapped, the alpha lands in the first byte, the low one of a little-endian word.
    swap(reinterpret_cast<const uchar*>(pixels), count, bytes, 0x000000FFu);
}

void PixelBytes::toOpaque(const uchar* bytes, qsizetype count, quint32* pixels) {
    swap(bytes, count, reinterpret_cast<uchar*>(pixels), kOpaque);
}

} // namespace rt
