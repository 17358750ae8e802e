#pragma once

#include "file_stamp.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The records of a hues file, held in memory byte for byte as in the file.
// The file is little-endian, and the colour words are used in place.
static_assert(std::endian::native == std::endian::little,
              "hue records are read straight from a little-endian file");

constexpr int HueColorsPerEntry = 32;
constexpr int HueNameLength = 20;
constexpr int HuesPerGroup = 8;

struct THueEntry {
    std::uint16_t Colors[HueColorsPerEntry];
    std::uint8_t Unused[4];
    char Name[HueNameLength]; // all 20 bytes are shown; no terminator is looked for
};

struct THueGroup {
    std::uint8_t Header[4];
    THueEntry Entries[HuesPerGroup];
};

static_assert(sizeof(THueEntry) == 88);
static_assert(offsetof(THueEntry, Colors) == 0);
static_assert(offsetof(THueEntry, Unused) == 64);
static_assert(offsetof(THueEntry, Name) == 68);
static_assert(sizeof(THueGroup) == 708);
static_assert(offsetof(THueGroup, Header) == 0);
static_assert(offsetof(THueGroup, Entries) == 4);

// Leaves new elements uninitialised, so a table can be read straight into
// fresh memory without paying for a zero-fill pass first.
template <typename T>
struct DefaultInitAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };

    using std::allocator<T>::allocator;

    template <typename U>
    void construct(U *p) noexcept
    {
        ::new (static_cast<void *>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U *p, Args &&...args)
    {
        std::construct_at(p, std::forward<Args>(args)...);
    }
};

using THueGroups = std::vector<THueGroup, DefaultInitAllocator<THueGroup>>;

// The hue table of the file loaded last. HueGroupCount is the group count
// computed by the last load that opened its file; it runs ahead of
// HueGroups.size() when that load then failed, so readers of the table go by
// HueGroups.size().
extern THueGroups HueGroups;
extern std::int32_t HueGroupCount;
// The file HueGroups was read from, as it was when the load opened it, or
// the file it was last saved as, as the save left it: what a save checks for
// a change on disk, and what an export must not write over.
extern TFileStamp HueFileStamp;

// The bytes of the file loaded last after its last whole group (0 to 707 of
// them). Nothing shows them; they are kept so that a save writes the file
// back whole.
extern std::vector<std::uint8_t> HueTrailingBytes;

// A hues file read apart from the viewer's table: its whole groups, the
// bytes after the last of them, and the stamp of the file they came from.
struct THueFileContents {
    THueGroups Groups;
    std::vector<std::uint8_t> TrailingBytes;
    TFileStamp Stamp;
};

// Reads the whole named file into HueGroups, one group per 708 bytes, the
// bytes after the last whole group into HueTrailingBytes, and its stamp into
// HueFileStamp. Throws EFOpenError, ERangeError (a table of 2 GB or more),
// EOutOfMemory or EReadError; on any of them HueGroups, HueTrailingBytes and
// HueFileStamp stay as they were.
void LoadHueFile(const std::string &fileName);

// Reads the whole named file into contents as LoadHueFile reads it, with the
// same exceptions, touching none of the viewer's table (HueGroups,
// HueGroupCount, HueTrailingBytes, HueFileStamp); on any exception contents
// stay as they were.
void ReadHueFile(const std::string &fileName, THueFileContents &contents);
