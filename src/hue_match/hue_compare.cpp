/*
 * Finds which hues differ between two tables and puts the result into words. CompareHueTables goes
 * through the groups both tables have, asks the fastest way this processor offers for a bit per
 * differing slot, and turns the bits into hue indexes. Bytes that are not shown are compared apart
 * from that and end up in a single flag. THueComparison keeps the other file's contents and the
 * latest result, which Measure replaces and Text reads.
 */
#include "hue_compare.h"

#include "hue_sheet_geometry.h"
#include "hue_view.h"

#include <QFile>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr std::uint16_t ShownBits = 0x7FFF;

// The size is tested first because the data of an empty vector may be null, which memcmp must not
// be given even for 0 bytes.
bool BytesDiffer(const void *a, const void *b, std::size_t size)
{
    return size > 0 && std::memcmp(a, b, size) != 0;
}

// The bytes of groups from first on that both tables have.
std::size_t CommonBytesFrom(std::size_t first, std::size_t common)
{
    // The test keeps the unsigned subtraction from wrapping round; where the common groups end at
    // first there is nothing to compare.
    return first < common ? (common - first) * sizeof(THueGroup) : 0;
}

// The vector ways read the words sixteen bytes at a time (32 where the
// processor can) and the name in two reads that overlap, without an early
// exit: a few vector instructions per hue, no call and no branch per word.
#if defined(__x86_64__)
inline __m128i Load(const std::uint8_t *at)
{
    // An unaligned load, as entries and names need not start at a multiple of 16 bytes.
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
}

// The name's 20 bytes as two reads that overlap, both within the entry.
inline __m128i NameBytesXor(const std::uint8_t *x, const std::uint8_t *y)
{
    // With 20 name bytes the reads cover bytes 0 to 15 and 4 to 19. The OR mixes different
    // positions, which does no harm: only whether the result is zero counts.
    constexpr std::size_t Name = offsetof(THueEntry, Name);
    constexpr std::size_t NameTail = Name + HueNameLength - 16;
    return _mm_or_si128(_mm_xor_si128(Load(x + Name), Load(y + Name)),
                        _mm_xor_si128(Load(x + NameTail), Load(y + NameTail)));
}

unsigned DifferingSlotsSse2(const THueGroup &a, const THueGroup &b)
{
    // 32 words of two bytes make 64 bytes, four reads. They start at the entry's own address, so
    // Colors has to stay the first member of THueEntry.
    constexpr int ColourBytes = HueColorsPerEntry * sizeof(std::uint16_t);
    unsigned differing = 0;
    for (int slot = 0; slot < HuesPerGroup; ++slot) {
        const auto *x = reinterpret_cast<const std::uint8_t *>(&a.Entries[slot]);
        const auto *y = reinterpret_cast<const std::uint8_t *>(&b.Entries[slot]);
        __m128i colours = _mm_setzero_si128();
        for (int i = 0; i < ColourBytes; i += 16)
            colours = _mm_or_si128(colours, _mm_xor_si128(Load(x + i), Load(y + i)));
        // Masked before the name joins in: bit 15 of a colour word is ignored, but every bit of
        // the name counts.
        colours = _mm_and_si128(colours, _mm_set1_epi16(ShownBits));
        const __m128i all = _mm_or_si128(colours, NameBytesXor(x, y));
        // Each zero byte of all sets one of 16 mask bits, so 0xFFFF means that no byte differs.
        const bool differs = _mm_movemask_epi8(_mm_cmpeq_epi8(all, _mm_setzero_si128())) != 0xFFFF;
        differing |= static_cast<unsigned>(differs) << slot;
    }
    return differing;
}

// The same with the words read 32 bytes at a time.
__attribute__((target("avx2"))) unsigned DifferingSlotsAvx2(const THueGroup &a, const THueGroup &b)
{
    const auto load = [](const std::uint8_t *at) { return reinterpret_cast<const __m256i_u *>(at); };
    unsigned differing = 0;
    for (int slot = 0; slot < HuesPerGroup; ++slot) {
        const auto *x = reinterpret_cast<const std::uint8_t *>(&a.Entries[slot]);
        const auto *y = reinterpret_cast<const std::uint8_t *>(&b.Entries[slot]);
        // Two reads of 32 bytes, at 0 and 32, take in all 64 colour bytes; here too Colors must
        // come first in the entry.
        __m256i colours = _mm256_or_si256(_mm256_xor_si256(_mm256_loadu_si256(load(x)), _mm256_loadu_si256(load(y))),
                                          _mm256_xor_si256(_mm256_loadu_si256(load(x + 32)), _mm256_loadu_si256(load(y + 32))));
        colours = _mm256_and_si256(colours, _mm256_set1_epi16(ShownBits));
        // The upper half is folded onto the lower, so that the 16 bytes of the name comparison can
        // be merged with it.
        const __m128i all = _mm_or_si128(_mm_or_si128(_mm256_castsi256_si128(colours), _mm256_extracti128_si256(colours, 1)),
                                         NameBytesXor(x, y));
        // The test gives 1 when all is zero, that is when the hues are alike, hence the negation.
        differing |= static_cast<unsigned>(!_mm_testz_si128(all, all)) << slot;
    }
    return differing;
}

#endif

// The plain way, which the others must match.
unsigned DifferingSlotsPlain(const THueGroup &a, const THueGroup &b)
{
    unsigned differing = 0;
    for (int slot = 0; slot < HuesPerGroup; ++slot)
        differing |= static_cast<unsigned>(HuesDiffer(a.Entries[slot], b.Entries[slot])) << slot;
    return differing;
}


} // namespace

const std::vector<TDifferingSlotsWay> &DifferingSlotsWays()
{
    // Built once, at the first call. The order matters, since CompareHueTables takes the front;
    // the plain way is added on every processor, so there is a front to take.
    static const std::vector<TDifferingSlotsWay> ways = [] {
        std::vector<TDifferingSlotsWay> found;
#if defined(__x86_64__)
        // The AVX2 way may run only where the processor has those instructions, elsewhere it would
        // stop the program. SSE2 belongs to every x86-64 processor and needs no test.
        if (__builtin_cpu_supports("avx2"))
            found.push_back({"AVX2", DifferingSlotsAvx2});
        found.push_back({"SSE2", DifferingSlotsSse2});
#endif
        found.push_back({"plain", DifferingSlotsPlain});
        return found;
    }();
    return ways;
}

bool ColorsDiffer(std::uint16_t a, std::uint16_t b)
{
    // 0x8001 and 0x0001 differ in bit 15 alone: their XOR is 0x8000, which the mask turns into 0,
    // so they count as one colour.
    return ((a ^ b) & ShownBits) != 0;
}

bool NamesDiffer(const THueEntry &a, const THueEntry &b)
{
    // Compares the full length, so bytes after a terminating zero count as well.
    return std::memcmp(a.Name, b.Name, HueNameLength) != 0;
}

bool HuesDiffer(const THueEntry &a, const THueEntry &b)
{
    // Gathers the differing bits of all the words, so that one mask at the end leaves bit 15 out
    // for all of them.
    unsigned differing = 0;
    for (int k = 0; k < HueColorsPerEntry; ++k)
        differing |= static_cast<unsigned>(a.Colors[k] ^ b.Colors[k]);
    return (differing & ShownBits) != 0 || NamesDiffer(a, b);
}

THueDifferences CompareHueTables(const THueTableBytes &loaded, const THueTableBytes &other)
{
    THueDifferences differences;
    const auto differingSlots = DifferingSlotsWays().front().Find;
    const std::size_t common = std::min(loaded.Groups.size(), other.Groups.size());
    // Neither table is read past its end, nor past the groups the sheet shows.
    const std::size_t shownCommon = std::min<std::size_t>(common, ShownGroupCount);
    for (std::size_t group = 0; group < shownCommon; ++group) {
        const THueGroup &mine = loaded.Groups[group];
        const THueGroup &theirs = other.Groups[group];
        const unsigned differing = differingSlots(mine, theirs);
        // The bytes not shown matter only while nothing shown differs.
        if (differing == 0 && !differences.AnyByteDiffers)
            differences.AnyByteDiffers = BytesDiffer(&mine, &theirs, sizeof(THueGroup));
        if (differing == 0)
            continue;
        differences.AnyByteDiffers = true;
        // Slots are taken from bit 0 up, so a value of 5 adds slots 0 and 2, and Hues stays in
        // rising order of group and slot.
        for (int slot = 0; slot < HuesPerGroup; ++slot) {
            if (differing & (1u << slot))
                differences.Hues.push_back(HueIndex(static_cast<int>(group), slot));
        }
    }

    const int loadedCount = ShownHueCount(loaded.Groups);
    const int otherCount = ShownHueCount(other.Groups);
    differences.OnlyInOne = std::abs(loadedCount - otherCount);
    differences.OnlyInOther = otherCount > loadedCount;
    // The order of these tests matters: the trailing bytes are read by loaded's length, which is
    // right for both only once the lengths are known to be equal. The dearer byte comparisons come
    // last and are skipped as soon as a difference is known.
    differences.AnyByteDiffers = differences.AnyByteDiffers || loaded.Groups.size() != other.Groups.size()
                              || loaded.Trailing.size() != other.Trailing.size()
                              || BytesDiffer(loaded.Groups.data() + shownCommon, other.Groups.data() + shownCommon,
                                             CommonBytesFrom(shownCommon, common))
                              || BytesDiffer(loaded.Trailing.data(), other.Trailing.data(), loaded.Trailing.size());
    return differences;
}

QString DifferencesText(const THueDifferences &differences, const QString &otherPath, const QString &loadedPath)
{
    const qsizetype count = static_cast<qsizetype>(differences.Hues.size());
    QString text;
    if (count == 0)
        text = QStringLiteral("No hue differs from ");
    else
        text = QString::number(count) + (count == 1 ? QStringLiteral(" hue differs from ") : QStringLiteral(" hues differ from "));
    text += otherPath;
    // At most one ending is added, as OnlyUnshownDiffer needs OnlyInOne to be 0. The hues only one
    // table has are not part of count, so the text may say that no hue differs and still name
    // some.
    if (differences.OnlyInOne > 0) {
        text += QStringLiteral(", and ") + QString::number(differences.OnlyInOne) + QStringLiteral(" only in ")
              + (differences.OnlyInOther ? otherPath : loadedPath);
    } else if (differences.OnlyUnshownDiffer()) {
        text += QStringLiteral("; bytes the viewer does not show may");
    }
    return text;
}

THueComparison::THueComparison(std::string fileName, THueFileContents other)
    : m_fileName(std::move(fileName))
    , m_other(std::move(other))
{
}

QString THueComparison::Path() const
{
    // Decoded for showing only; m_fileName keeps the bytes of the name as they were given.
    return QFile::decodeName(QByteArray::fromStdString(m_fileName));
}

const THueEntry *THueComparison::OtherHue(int hue) const
{
    return ShownHue(m_other.Groups, hue);
}

void THueComparison::Measure(const THueTableBytes &loaded)
{
    // The other table is passed by reference to the contents held here, for this call alone. The
    // whole result is replaced, so nothing is left of an earlier one.
    m_differences = CompareHueTables(loaded, {m_other.Groups, m_other.TrailingBytes});
}

QString THueComparison::Text(const QString &loadedPath) const
{
    // Reads the result of the last Measure; before the first one it is empty and the text says
    // that no hue differs.
    return DifferencesText(m_differences, Path(), loadedPath);
}
