#include "runtime/render/SourceOverBlend.h"

#include "runtime/render/CpuFeatures.h"

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace rt {

namespace {

#ifdef __SSE2__
// byteMul on four pixels at once, each 16-bit lane holding one channel while it is multiplied.
__m128i byteMul4(__m128i x, __m128i a) {
    const __m128i mask = _mm_set1_epi32(0x00ff00ff), half = _mm_set1_epi32(0x00800080);
    __m128i rb = _mm_mullo_epi16(_mm_and_si128(x, mask), a);
    __m128i ag = _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(x, 8), mask), a);
    rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
    ag = _mm_andnot_si128(mask, _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half));
    return _mm_or_si128(rb, ag);
}
#endif

// The scalar tail of every width; over an opaque target the alpha stays 255, as
// a + 255 (255 - a) / 255 is exact.
void blendTail(quint32* to, const quint32* from, int count) {
    for (int i = 0; i < count; ++i)
        to[i] = SourceOverBlend::blendColor(to[i], from[i]);
}

#ifdef __SSE2__
void blendRowSse2(quint32* to, const quint32* from, int count) {
    const __m128i full = _mm_set1_epi16(255);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        __m128i* d = reinterpret_cast<__m128i*>(to + i);
        // Brush tips are mostly clear around a solid core: skip clear runs, copy solid ones.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xffff)
            continue;
        const __m128i alpha = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff) {
            _mm_storeu_si128(d, s);
            continue;
        }
        const __m128i inverse = _mm_sub_epi16(full, _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)));
        _mm_storeu_si128(d, _mm_add_epi32(s, byteMul4(_mm_loadu_si128(d), inverse)));
    }
    blendTail(to + i, from + i, count - i);
}

// byteMul4 on eight pixels.
__attribute__((target("avx2"))) __m256i byteMul8(__m256i x, __m256i a) {
    const __m256i mask = _mm256_set1_epi32(0x00ff00ff), half = _mm256_set1_epi32(0x00800080);
    __m256i rb = _mm256_mullo_epi16(_mm256_and_si256(x, mask), a);
    __m256i ag = _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(x, 8), mask), a);
    rb = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), half), 8);
    ag = _mm256_andnot_si256(mask, _mm256_add_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), half));
    return _mm256_or_si256(rb, ag);
}

__attribute__((target("avx2"))) void blendRowAvx2(quint32* to, const quint32* from, int count) {
    const __m256i full = _mm256_set1_epi16(255), solid = _mm256_set1_epi32(255);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        __m256i* d = reinterpret_cast<__m256i*>(to + i);
        if (_mm256_testz_si256(s, s))
            continue;
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, solid)) == -1) {
            _mm256_storeu_si256(d, s);
            continue;
        }
        const __m256i inverse = _mm256_sub_epi16(full, _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16)));
        _mm256_storeu_si256(d, _mm256_add_epi32(s, byteMul8(_mm256_loadu_si256(d), inverse)));
    }
    // The narrower forms are plain SSE2, which stalls while the upper halves are in use.
    _mm256_zeroupper();
    blendRowSse2(to + i, from + i, count - i);
}
#endif

using BlendRow = void (*)(quint32*, const quint32*, int);

BlendRow widestBlendRow() {
#ifdef __SSE2__
    return CpuFeatures::avx2() ? blendRowAvx2 : blendRowSse2;
#else
    return blendTail;
#endif
}

bool blendable(const QImage& target, const QImage& source) {
    return source.format() == QImage::Format_ARGB32_Premultiplied &&
           (target.format() == QImage::Format_RGB32 ||
            target.format() == QImage::Format_ARGB32_Premultiplied);
}

} // namespace

bool SourceOverBlend::blend(QImage& target, const QImage& source, QRect from, QPoint to) {
    if (!blendable(target, source))
        return false;
    const QRect area = QRect(to, from.size()).intersected(target.rect());
    const QPoint shift = from.topLeft() - to;
    static const BlendRow blendRow = widestBlendRow();
    // One detach for all rows: scanLine() checks for sharing on every call.
    uchar* rows = target.bits();
    const qsizetype stride = target.bytesPerLine();
    // A small stamp's rows lie a whole canvas row apart, each likely out of cache: asking for all of
    // them first lets their loads overlap instead of waiting row by row.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* first = rows + y * stride + qsizetype(area.left()) * 4;
        __builtin_prefetch(first, 1);
        __builtin_prefetch(first + qsizetype(area.width() - 1) * 4, 1);
    }
    for (int y = area.top(); y <= area.bottom(); ++y)
        blendRow(reinterpret_cast<quint32*>(rows + y * stride) + area.left(),
                 reinterpret_cast<const quint32*>(source.constScanLine(y + shift.y())) + area.left() +
                     shift.x(),
                 area.width());
    return true;
}

} // namespace rt
