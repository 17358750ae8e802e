#include "gradient_map_lines.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

namespace {

// The 32 colours of colors, eight to a register: colour k is lane k % 8 of
// tables[k / 8].
struct TColorTables {
    __m256i Tables[4];
};

__attribute__((target("avx2"))) TColorTables ColorTables(const TGreyColors &colors)
{
    alignas(32) QRgb lanes[HueColorsPerEntry];
    for (int k = 0; k < HueColorsPerEntry; ++k)
        lanes[k] = colors[k * GreysPerColor];
    TColorTables tables;
    for (int q = 0; q < 4; ++q)
        tables.Tables[q] = _mm256_load_si256(reinterpret_cast<const __m256i *>(lanes + 8 * q));
    return tables;
}

// The colour of each lane's colour index (0-31): a permute of each table by
// the index's low three bits, then bit 3 and bit 4, moved to the sign bit,
// choose among the four.
__attribute__((target("avx2"))) __m256i LookUp(const TColorTables &tables, __m256i index)
{
    const __m256 bit3 = _mm256_castsi256_ps(_mm256_slli_epi32(index, 28));
    const __m256 bit4 = _mm256_castsi256_ps(_mm256_slli_epi32(index, 27));
    __m256 permuted[4];
    for (int q = 0; q < 4; ++q)
        permuted[q] = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(tables.Tables[q], index));
    const __m256 low = _mm256_blendv_ps(permuted[0], permuted[1], bit3);
    const __m256 high = _mm256_blendv_ps(permuted[2], permuted[3], bit3);
    return _mm256_castps_si256(_mm256_blendv_ps(low, high, bit4));
}

__attribute__((target("avx2"))) void MapLineAvx2(const QRgb *from, QRgb *to, int width, const TGreyColors &colors,
                                                 bool everyPixel)
{
    const TColorTables tables = ColorTables(colors);
    const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
    // GreyOf in 16-bit halves: blue and red weighed in one, green (and a
    // zero for alpha) in the other, then summed, rounded and cut to the
    // colour index, (sum + 128) >> 8 >> 3.
    const __m256i blueRedWeights = _mm256_set1_epi32(RedWeight << 16 | BlueWeight);
    const __m256i greenWeights = _mm256_set1_epi32(GreenWeight);
    const __m256i rounding = _mm256_set1_epi32(128);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from + x));
        __m256i mapped;
        if (everyPixel) {
            const __m256i blueRed = _mm256_and_si256(pixels, lowBytes);
            const __m256i greenAlpha = _mm256_and_si256(_mm256_srli_epi32(pixels, 8), lowBytes);
            const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(blueRed, blueRedWeights),
                                                 _mm256_madd_epi16(greenAlpha, greenWeights));
            const __m256i index = _mm256_srli_epi32(_mm256_add_epi32(sum, rounding), 8 + 3);
            mapped = _mm256_or_si256(_mm256_and_si256(pixels, alpha), LookUp(tables, index));
        } else {
            const __m256i red = _mm256_and_si256(_mm256_srli_epi32(pixels, 16), byte);
            const __m256i green = _mm256_and_si256(_mm256_srli_epi32(pixels, 8), byte);
            const __m256i blue = _mm256_and_si256(pixels, byte);
            const __m256i grey = _mm256_and_si256(_mm256_cmpeq_epi32(red, green), _mm256_cmpeq_epi32(green, blue));
            const __m256i recoloured =
                _mm256_or_si256(_mm256_and_si256(pixels, alpha), LookUp(tables, _mm256_srli_epi32(red, 3)));
            mapped = _mm256_blendv_epi8(pixels, recoloured, grey);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(to + x), mapped);
    }
    MapLinePlain(from + x, to + x, width - x, colors, everyPixel);
}

} // namespace

TMapLine Avx2MapLine()
{
    return __builtin_cpu_supports("avx2") ? MapLineAvx2 : nullptr;
}

#else

TMapLine Avx2MapLine()
{
    return nullptr;
}

#endif
