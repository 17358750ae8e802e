#include "hue_file.h"

#include "errors.h"
#include "file_stream.h"

#include <limits>
#include <new>

THueGroups HueGroups;
std::int32_t HueGroupCount = 0;
std::vector<std::uint8_t> HueTrailingBytes;
TFileStamp HueFileStamp;

namespace {

constexpr std::int64_t GroupSize = sizeof(THueGroup);
constexpr std::int64_t MaxGroups = std::numeric_limits<std::int32_t>::max() / GroupSize;

} // namespace

void LoadHueFile(const std::string &fileName)
{
    TFileStream stream(fileName, fmOpenRead | fmShareExclusive);

    const std::int64_t count = stream.Size() / GroupSize;
    HueGroupCount = static_cast<std::int32_t>(count); // the low 32 bits, by design
    if (count > MaxGroups)
        throw ERangeError();

    // The new table is built apart and swapped in only once it is complete,
    // so a failed load leaves the table that is shown whole.
    THueGroups table;
    std::vector<std::uint8_t> trailing;
    try {
        table.resize(static_cast<std::size_t>(count));
        trailing.resize(static_cast<std::size_t>(stream.Size() % GroupSize));
    } catch (const std::bad_alloc &) {
        throw EOutOfMemory();
    }
    stream.ReadBuffer(table.data(), count * GroupSize);
    stream.ReadBuffer(trailing.data(), static_cast<std::int64_t>(trailing.size()));
    HueGroups.swap(table);
    HueTrailingBytes.swap(trailing);
    HueFileStamp = stream.Stamp();
}
