#include "runtime/render/SourceOverBlend.h"

#include "runtime/render/CpuFeatures.h"

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace rt {

namespace {

// The scalar tail of every width; over an opaque target the alpha stays 255, as
// a + 255 (255 - a) / 255 is exact.
void blendTail(quint32* to, const quint32* from, int count) {
    for (int i = 0; i < count; ++i)
        to[i] = SourceOverBlend::blendColor(to[i], from[i]);
}

// The rows of one blend: where the first pixel of each is and how far apart they lie.
struct Rows {
    uchar* to;
    qsizetype toStride;
    const uchar* from;
    qsizetype fromStride;
    int width;
    int height;
};

// A small stamp's rows lie a whole canvas row apart, each likely out of cache: asking for all of
// them first lets their loads overlap instead of waiting row by row.
void prefetchRows(const Rows& rows) {
    const qsizetype last = qsizetype(rows.width - 1) * 4;
    for (int y = 0; y < rows.height; ++y) {
        const uchar* first = rows.to + y * rows.toStride;
        __builtin_prefetch(first, 1);
        __builtin_prefetch(first + last, 1);
    }
}

// The pixels of row y of rows.
quint32* targetRow(const Rows& rows, int y) {
    return reinterpret_cast<quint32*>(rows.to + y * rows.toStride);
}
const quint32* sourceRow(const Rows& rows, int y) {
    return reinterpret_cast<const quint32*>(rows.from + y * rows.fromStride);
}

#ifdef __SSE2__
// byteMul on four pixels at once, each 16-bit lane holding one channel while it is multiplied.
// Inlined into the AVX2 rows too, it takes their encoding there, so no upper halves need clearing.
[[gnu::always_inline]] inline __m128i byteMul4(__m128i x, __m128i a) {
    const __m128i mask = _mm_set1_epi32(0x00ff00ff), half = _mm_set1_epi32(0x00800080);
    __m128i rb = _mm_mullo_epi16(_mm_and_si128(x, mask), a);
    __m128i ag = _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(x, 8), mask), a);
    rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
    ag = _mm_andnot_si128(mask, _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half));
    return _mm_or_si128(rb, ag);
}

// Four pixels from `from` over those at `to`.
[[gnu::always_inline]] inline void blend4(quint32* to, const quint32* from) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    __m128i* d = reinterpret_cast<__m128i*>(to);
    // Brush tips are mostly clear around a solid core: skip clear runs, copy solid ones.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xffff)
        return;
    const __m128i alpha = _mm_srli_epi32(s, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff) {
        _mm_storeu_si128(d, s);
        return;
    }
    const __m128i inverse =
        _mm_sub_epi16(_mm_set1_epi16(255), _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)));
    _mm_storeu_si128(d, _mm_add_epi32(s, byteMul4(_mm_loadu_si128(d), inverse)));
}

[[gnu::always_inline]] inline void blendRowSse2(quint32* to, const quint32* from, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4)
        blend4(to + i, from + i);
    blendTail(to + i, from + i, count - i);
}

// byteMul4 on eight pixels.
__attribute__((target("avx2"))) inline __m256i byteMul8(__m256i x, __m256i a) {
    const __m256i mask = _mm256_set1_epi32(0x00ff00ff), half = _mm256_set1_epi32(0x00800080);
    __m256i rb = _mm256_mullo_epi16(_mm256_and_si256(x, mask), a);
    __m256i ag = _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(x, 8), mask), a);
    rb = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), half), 8);
    ag = _mm256_andnot_si256(mask, _mm256_add_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), half));
    return _mm256_or_si256(rb, ag);
}

__attribute__((target("avx2"), always_inline)) inline void blendRowAvx2(quint32* to, const quint32* from,
                                                                        int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        __m256i* d = reinterpret_cast<__m256i*>(to + i);
        if (_mm256_testz_si256(s, s))
            continue;
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255))) == -1) {
            _mm256_storeu_si256(d, s);
            continue;
        }
        const __m256i inverse =
            _mm256_sub_epi16(_mm256_set1_epi16(255), _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16)));
        _mm256_storeu_si256(d, _mm256_add_epi32(s, byteMul8(_mm256_loadu_si256(d), inverse)));
    }
    // Four more as in the SSE2 rows, then one by one.
    if (i + 4 <= count) {
        blend4(to + i, from + i);
        i += 4;
    }
    blendTail(to + i, from + i, count - i);
}

// The whole rectangle in one call, so a small stamp pays for one choice of instruction set, not one
// per row; the upper halves are cleared once at the end, for the plain SSE2 code that follows.
__attribute__((target("avx2"))) void blendRowsAvx2(const Rows& rows) {
    prefetchRows(rows);
    for (int y = 0; y < rows.height; ++y)
        blendRowAvx2(targetRow(rows, y), sourceRow(rows, y), rows.width);
    _mm256_zeroupper();
}

void blendRowsSse2(const Rows& rows) {
    prefetchRows(rows);
    for (int y = 0; y < rows.height; ++y)
        blendRowSse2(targetRow(rows, y), sourceRow(rows, y), rows.width);
}
#endif

using BlendRows = void (*)(const Rows&);

BlendRows widestBlend() {
#ifdef __SSE2__
    return CpuFeatures::avx2() ? blendRowsAvx2 : blendRowsSse2;
#else
    return [](const Rows& rows) {
        for (int y = 0; y < rows.height; ++y)
            blendTail(targetRow(rows, y), sourceRow(rows, y), rows.width);
    };
#endif
}

bool blendable(const QImage& target, const QImage& source) {
    return source.format() == QImage::Format_ARGB32_Premultiplied && SourceOverBlend::blendsOnto(target);
}

} // namespace

bool SourceOverBlend::blend(QImage& target, const QImage& source, QRect from, QPoint to) {
    if (!blendable(target, source))
        return false;
    // The target's part, cut to it: columns left to right and rows top to bottom, ends excluded.
    const int left = std::max(to.x(), 0), right = std::min(to.x() + from.width(), target.width());
    const int top = std::max(to.y(), 0), bottom = std::min(to.y() + from.height(), target.height());
    if (left >= right || top >= bottom)
        return true;
    static const BlendRows blendRows = widestBlend();
    // One detach for all rows: scanLine() checks for sharing on every call.
    const qsizetype stride = target.bytesPerLine(), sourceStride = source.bytesPerLine();
    const int sourceLeft = from.left() + left - to.x(), sourceTop = from.top() + top - to.y();
    blendRows({target.bits() + top * stride + qsizetype(left) * 4, stride,
               source.constBits() + sourceTop * sourceStride + qsizetype(sourceLeft) * 4, sourceStride,
               right - left, bottom - top});
    return true;
}

} // namespace rt
