#include "gradient_map_lines.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

// GCC 12's AVX-512 shifts start from a register that is deliberately left
// undefined, and -Wmaybe-uninitialized reports it wherever they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

// Sixteen pixels at a time: one two-table permute looks up all 32 colours
// (bits 0-3 of the index choose the lane, bit 4 the table), where eight
// lanes of AVX2 take four permutes and three blends.
__attribute__((target("avx512f,avx512bw"))) void MapLineAvx512(const QRgb *from, QRgb *to, int width,
                                                               const TGreyColors &colors, bool everyPixel)
{
    alignas(64) QRgb lanes[HueColorsPerEntry];
    for (int k = 0; k < HueColorsPerEntry; ++k)
        lanes[k] = colors[k * GreysPerColor];
    const __m512i low = _mm512_load_si512(lanes);
    const __m512i high = _mm512_load_si512(lanes + 16);
    const __m512i lowBytes = _mm512_set1_epi32(0x00FF00FF);
    const __m512i byte = _mm512_set1_epi32(0xFF);
    const __m512i alpha = _mm512_set1_epi32(int(0xFF000000u));
    // GreyOf as the AVX2 way reckons it: blue and red weighed in one 16-bit
    // half, green in the other, summed, rounded and cut to the colour index.
    const __m512i blueRedWeights = _mm512_set1_epi32(RedWeight << 16 | BlueWeight);
    const __m512i greenWeights = _mm512_set1_epi32(GreenWeight);
    const __m512i rounding = _mm512_set1_epi32(128);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m512i pixels = _mm512_loadu_si512(from + x);
        __m512i mapped;
        if (everyPixel) {
            const __m512i blueRed = _mm512_and_si512(pixels, lowBytes);
            const __m512i greenAlpha = _mm512_and_si512(_mm512_srli_epi32(pixels, 8), lowBytes);
            const __m512i sum = _mm512_add_epi32(_mm512_madd_epi16(blueRed, blueRedWeights),
                                                 _mm512_madd_epi16(greenAlpha, greenWeights));
            const __m512i index = _mm512_srli_epi32(_mm512_add_epi32(sum, rounding), 8 + 3);
            mapped = _mm512_or_si512(_mm512_and_si512(pixels, alpha), _mm512_permutex2var_epi32(low, index, high));
        } else {
            const __m512i red = _mm512_and_si512(_mm512_srli_epi32(pixels, 16), byte);
            const __m512i green = _mm512_and_si512(_mm512_srli_epi32(pixels, 8), byte);
            const __m512i blue = _mm512_and_si512(pixels, byte);
            const __mmask16 grey = _mm512_cmpeq_epi32_mask(red, green) & _mm512_cmpeq_epi32_mask(green, blue);
            const __m512i recoloured = _mm512_or_si512(
                _mm512_and_si512(pixels, alpha), _mm512_permutex2var_epi32(low, _mm512_srli_epi32(red, 3), high));
            mapped = _mm512_mask_blend_epi32(grey, pixels, recoloured);
        }
        _mm512_storeu_si512(to + x, mapped);
    }
    MapLinePlain(from + x, to + x, width - x, colors, everyPixel);
}

} // namespace

TMapLine Avx512MapLine()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") ? MapLineAvx512 : nullptr;
}

#else

TMapLine Avx512MapLine()
{
    return nullptr;
}

#endif
