/*
 * Blends pixels in the two directions of bilinear scaling: sampleRow mixes two neighbours within a
 * row for each output column, and mixRows mixes two whole rows with one weight. Each entry point
 * picks an AVX2 or SSE2 loop on its first call, or the scalar loop where SSE2 is not compiled in.
 * The vector loops handle full blocks and pass the index they reached to a scalar tail. The forms
 * must agree bit for bit, or the last pixels of a row would differ from the rest.
 */
#include "runtime/render/BilinearRows.h"

#include "runtime/render/CpuFeatures.h"

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace rt {

namespace {

// Finishes a row from column i on, or does all of it when i is 0. The bits in opaque are set in
// both neighbours before mixing; with 0xff000000 the alpha stays 255, since 255 * 256 >> 8 is 255,
// and with 0 the pixels are mixed as they are.
void sampleTail(QRgb* to, const QRgb* from, const BilinearRows::Columns& columns, QRgb opaque, int i) {
    const int count = int(columns.first.size());
    for (; i < count; ++i)
        to[i] =
            BilinearRows::mix(from[columns.first[std::size_t(i)]] | opaque,
                              from[columns.second[std::size_t(i)]] | opaque, columns.weight[std::size_t(i)]);
}

void mixTail(QRgb* to, const QRgb* upper, const QRgb* lower, int weight, int i, int count) {
    for (; i < count; ++i)
        to[i] = BilinearRows::mix(upper[i], lower[i], weight);
}

#ifdef __SSE2__
// mix on four pixels, the weights in both 16-bit halves of each lane: the same products and sums
// as the scalar form, each channel in a 16-bit lane of its own.
[[gnu::always_inline]] inline __m128i mix4(__m128i a, __m128i b, __m128i keep, __m128i take) {
    // Splits each pixel into two channels at even bytes and two at odd bytes, giving every product
    // 16 bits of room. As keep and take add up to 256, a sum is at most 255 * 256 = 65280 and
    // cannot overflow. Channels 100 and 200 with take 64 give 100 * 192 + 200 * 64 = 32000, and
    // 32000 >> 8 is 125.
    const __m128i mask = _mm_set1_epi32(0x00ff00ff);
    const __m128i rb = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(a, mask), keep),
                                     _mm_mullo_epi16(_mm_and_si128(b, mask), take));
    const __m128i ag = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(a, 8), keep),
                                     _mm_mullo_epi16(_mm_srli_epi16(b, 8), take));
    // The even channels shift down to their bytes; the odd ones already have their result in the
    // high byte, so masking off the low byte is enough.
    return _mm_or_si128(_mm_srli_epi16(rb, 8), _mm_andnot_si128(mask, ag));
}

[[gnu::always_inline]] inline __m128i load4(const QRgb* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// Four weights of 32-bit lanes into both 16-bit halves.
[[gnu::always_inline]] inline __m128i halves4(__m128i weight) {
    // Needs weights that fit in the low 16 bits, since the shifted copy is merged by OR.
    return _mm_or_si128(weight, _mm_slli_epi32(weight, 16));
}

void sampleRowSse2(QRgb* to, const QRgb* from, const BilinearRows::Columns& columns, QRgb opaque) {
    const int count = int(columns.first.size());
    const int* first = columns.first.data();
    const int* second = columns.second.data();
    const __m128i full = _mm_set1_epi16(256), alpha = _mm_set1_epi32(int(opaque));
    int i = 0;
    // Stops before a partial block: with 10 columns the blocks start at 0 and 4, and the tail
    // takes 8 and 9.
    for (; i + 4 <= count; i += 4) {
        // SSE2 has no gather, so the neighbours are fetched one by one.
        const __m128i a = _mm_setr_epi32(int(from[first[i]]), int(from[first[i + 1]]),
                                         int(from[first[i + 2]]), int(from[first[i + 3]]));
        const __m128i b = _mm_setr_epi32(int(from[second[i]]), int(from[second[i + 1]]),
                                         int(from[second[i + 2]]), int(from[second[i + 3]]));
        const __m128i take =
            halves4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(columns.weight.data() + i)));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(to + i),
            mix4(_mm_or_si128(a, alpha), _mm_or_si128(b, alpha), _mm_sub_epi16(full, take), take));
    }
    sampleTail(to, from, columns, opaque, i);
}

void mixRowsSse2(QRgb* to, const QRgb* upper, const QRgb* lower, int weight, int count) {
    // The weight is the same for the whole row, so both factors are set up once, outside the loop.
    const __m128i take = _mm_set1_epi16(short(weight)), keep = _mm_set1_epi16(short(256 - weight));
    int i = 0;
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                         mix4(load4(upper + i), load4(lower + i), keep, take));
    mixTail(to, upper, lower, weight, i, count);
}

// mix4 on eight pixels.
__attribute__((target("avx2"))) inline __m256i mix8(__m256i a, __m256i b, __m256i keep, __m256i take) {
    const __m256i mask = _mm256_set1_epi32(0x00ff00ff);
    const __m256i rb = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, mask), keep),
                                        _mm256_mullo_epi16(_mm256_and_si256(b, mask), take));
    const __m256i ag = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(a, 8), keep),
                                        _mm256_mullo_epi16(_mm256_srli_epi16(b, 8), take));
    return _mm256_or_si256(_mm256_srli_epi16(rb, 8), _mm256_andnot_si256(mask, ag));
}

__attribute__((target("avx2"))) inline __m256i load8(const int* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Pixels at the indices, of lanes between base and base + 15: two loads and permutes instead of a
// gather, which costs a load for each lane.
__attribute__((target("avx2"))) inline __m256i pick16(__m256i low, __m256i high, __m256i index) {
    // The permute looks only at the low three bits of an index, so index 11 fetches lane 3 of both
    // halves; the comparison, true above 7, then keeps the one from high, which is pixel 11.
    const __m256i fromHigh = _mm256_cmpgt_epi32(index, _mm256_set1_epi32(7));
    return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, index),
                              _mm256_permutevar8x32_epi32(high, index), fromHigh);
}

// Eight columns' pair of neighbours: from the sixteen pixels at the first lane's first neighbour
// when the lanes reach no further and the row holds them, gathered otherwise.
__attribute__((target("avx2"))) inline void neighbours8(const int* pixels, int width, const int* first,
                                                        const int* second, __m256i& a, __m256i& b) {
    const __m256i firsts = load8(first), seconds = load8(second);
    const int base = first[0];
    // Checking only first[0] and second[7] relies on columns that never step backwards and on
    // second not lying before first. Halving a row reaches base + 15 and still fits. The width
    // test keeps the 16-pixel load inside the row: base 20 in a row of 30 goes to the gather.
    if (second[7] - base < 16 && base + 16 <= width) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + base));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + base + 8));
        const __m256i at = _mm256_set1_epi32(base);
        // pick16 wants indices relative to the loaded window, hence base is subtracted.
        a = pick16(low, high, _mm256_sub_epi32(firsts, at));
        b = pick16(low, high, _mm256_sub_epi32(seconds, at));
        return;
    }
    // The scale of 4 turns pixel indices into byte offsets.
    a = _mm256_i32gather_epi32(pixels, firsts, 4);
    b = _mm256_i32gather_epi32(pixels, seconds, 4);
}

__attribute__((target("avx2"))) void sampleRowAvx2(QRgb* to, const QRgb* from,
                                                   const BilinearRows::Columns& columns, QRgb opaque) {
    const int count = int(columns.first.size());
    const auto* pixels = reinterpret_cast<const int*>(from);
    const __m256i full = _mm256_set1_epi16(256), alpha = _mm256_set1_epi32(int(opaque));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i a, b;
        neighbours8(pixels, columns.width, columns.first.data() + i, columns.second.data() + i, a, b);
        const __m256i weight = load8(columns.weight.data() + i);
        const __m256i take = _mm256_or_si256(weight, _mm256_slli_epi32(weight, 16));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(to + i),
            mix8(_mm256_or_si256(a, alpha), _mm256_or_si256(b, alpha), _mm256_sub_epi16(full, take), take));
    }
    // Clears the upper register halves before the tail, which is built without AVX2, to avoid the
    // cost of mixing the two encodings. No 256-bit value may be needed after this point.
    _mm256_zeroupper();
    sampleTail(to, from, columns, opaque, i);
}

__attribute__((target("avx2"))) void mixRowsAvx2(QRgb* to, const QRgb* upper, const QRgb* lower, int weight,
                                                 int count) {
    const __m256i take = _mm256_set1_epi16(short(weight)), keep = _mm256_set1_epi16(short(256 - weight));
    int i = 0;
    // Each block is read before it is stored, so to may be the same row as upper or lower.
    for (; i + 8 <= count; i += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), mix8(a, b, keep, take));
    }
    _mm256_zeroupper();
    mixTail(to, upper, lower, weight, i, count);
}
#endif

} // namespace

void BilinearRows::sampleRow(QRgb* to, const QRgb* from, const Columns& columns, QRgb opaque) {
#ifdef __SSE2__
    // The static runs the processor test once and keeps the chosen function. The AVX2 loop must
    // stay behind this test, as its instructions fault on processors without them.
    static const auto widest = CpuFeatures::avx2() ? sampleRowAvx2 : sampleRowSse2;
    widest(to, from, columns, opaque);
#else
    sampleTail(to, from, columns, opaque, 0);
#endif
}

void BilinearRows::mixRows(QRgb* to, const QRgb* upper, const QRgb* lower, int weight, int count) {
#ifdef __SSE2__
    static const auto widest = CpuFeatures::avx2() ? mixRowsAvx2 : mixRowsSse2;
    widest(to, upper, lower, weight, count);
#else
    mixTail(to, upper, lower, weight, 0, count);
#endif
}

} // namespace rt
