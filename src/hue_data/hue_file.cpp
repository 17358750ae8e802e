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

// The one reading of a hues file that both entries share: count is set to
// the group count as soon as the size is known, before any refusal.
void ReadInto(const std::string &fileName, THueFileContents &contents, std::int32_t &count32)
{
    TFileStream stream(fileName, fmOpenRead | fmShareExclusive);

    const std::int64_t count = stream.Size() / GroupSize;
    count32 = static_cast<std::int32_t>(count); // the low 32 bits, by design
    if (count > MaxGroups)
        throw ERangeError();

    // The new table is built apart and swapped in only once it is complete,
    // so a failed read leaves the table that is shown whole.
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
    contents.Groups.swap(table);
    contents.TrailingBytes.swap(trailing);
    contents.Stamp = stream.Stamp();
}

} // namespace

void LoadHueFile(const std::string &fileName)
{
    THueFileContents contents;
    ReadInto(fileName, contents, HueGroupCount);
    HueGroups.swap(contents.Groups);
    HueTrailingBytes.swap(contents.TrailingBytes);
    HueFileStamp = contents.Stamp;
}

void ReadHueFile(const std::string &fileName, THueFileContents &contents)
{
    std::int32_t count = 0;
    ReadInto(fileName, contents, count);
}
