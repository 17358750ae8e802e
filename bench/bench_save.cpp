// Saving a table (SaveHueFile, through the one writer) beside its floor: the
// same bytes written with plain write() calls to a new file in the same
// folder, flushed to disk with fsync() and renamed over the name. The ratio
// shows what the writer's checks and its links, permission bits and folder
// flush add to the least a safe save must do.
//
// For the 376-group table that gap is the folder's flush, which the floor
// does not make. On ext4 the fsync of the folder after the rename commits
// the journal a second time (the rename, the folder's block, the old file's
// freed blocks: about three more blocks written per save) and flushes the
// disk's cache again. Timed call by call on an ext4 disk, with the disk at
// rest before each save, it took 85-115 us at the fastest and 100-150 us in
// the median, against 360-480 us for the floor's whole save, which is what
// takes the ratio from 1.0 to 1.22-1.31; the writer's other calls of its own
// (the look for a link, opening the folder, the two looks at the target,
// the name's salt, the permission bits, the stamp) came to under 10 us
// together. An fdatasync of the folder cost the same, and neither an
// fdatasync of the file nor starting its write-back early made the folder's
// flush cheaper. The second floor also flushes the folder after the rename,
// so that its ratio shows what is left, the writer's checks alone: it read
// 0.98-1.03.
#include "hue_document.h"
#include "hue_file.h"
#include "hue_save.h"
#include "bench_common.h"
#include "ratios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <span>
#include <string>
#include <unistd.h>

namespace {

// A table loaded as the viewer loads it: 376 groups, or 256 MB of groups,
// with 300 trailing bytes, and the change model over it.
struct TSavedTable {
    THueGroups Groups;
    std::vector<std::uint8_t> Trailing = std::vector<std::uint8_t>(300, 0x5A);
    std::unique_ptr<THueDocument> Document;
    std::string Path;

    TSavedTable(int groups, const char *name)
        : Groups(RandomTable(groups))
        , Document(std::make_unique<THueDocument>(Groups, Trailing))
        , Path(BenchDir() + "/" + name)
    {
        // Saving over a file that is there, as Save does.
        SaveHueFile(Path, *Document);
    }
};

TSavedTable &Table376()
{
    static TSavedTable table(376, "hues376.mul");
    return table;
}

TSavedTable &Table256MB()
{
    static TSavedTable table(int((std::int64_t(256) << 20) / std::int64_t(sizeof(THueGroup))), "hues256mb.mul");
    return table;
}

void Fail(const char *what)
{
    std::perror(what);
    std::exit(1);
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done <= 0)
            Fail("write");
        bytes = bytes.subspan(std::size_t(done));
    }
}

// Each run starts with nothing waiting to be written back, so that neither
// pays for what the other, or the last run, left to the disk.
void Settle(benchmark::State &state)
{
    state.PauseTiming();
    ::sync();
    state.ResumeTiming();
}

void SaveBenchmark(benchmark::State &state, TSavedTable &table)
{
    for (auto _ : state) {
        Settle(state);
        benchmark::DoNotOptimize(SaveHueFile(table.Path, *table.Document));
    }
}

void FlushFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        Fail("open folder");
    if (::fsync(fd) != 0)
        Fail("fsync folder");
    ::close(fd);
}

void WriteFloor(benchmark::State &state, TSavedTable &table, bool flushFolder = false)
{
    const std::string temporary = table.Path + ".new";
    const std::string folder = BenchDir();
    for (auto _ : state) {
        Settle(state);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            Fail("open");
        for (const std::span<const std::uint8_t> part : table.Document->SaveParts())
            WriteAll(fd, part);
        if (::fsync(fd) != 0)
            Fail("fsync");
        ::close(fd);
        if (::rename(temporary.c_str(), table.Path.c_str()) != 0)
            Fail("rename");
        if (flushFolder)
            FlushFolder(folder);
    }
}

void BM_SaveHueFile_376(benchmark::State &state) { SaveBenchmark(state, Table376()); }
void BM_WriteFloor_376(benchmark::State &state) { WriteFloor(state, Table376()); }
void BM_WriteFloorFolderFlush_376(benchmark::State &state) { WriteFloor(state, Table376(), true); }
void BM_SaveHueFile_256MB(benchmark::State &state) { SaveBenchmark(state, Table256MB()); }
void BM_WriteFloor_256MB(benchmark::State &state) { WriteFloor(state, Table256MB()); }

// The disk's write-back and the page cache, shared with everything else the
// machine runs, make a run of either take several times as long now and
// then; the fastest runs show what the code itself costs.
BENCHMARK(BM_SaveHueFile_376)->ComputeStatistics("min", MinStatistic);
BENCHMARK(BM_WriteFloor_376)->ComputeStatistics("min", MinStatistic);
BENCHMARK(BM_WriteFloorFolderFlush_376)->ComputeStatistics("min", MinStatistic);
BENCHMARK(BM_SaveHueFile_256MB)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinStatistic);
BENCHMARK(BM_WriteFloor_256MB)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinStatistic);

const bool registered = [] {
    RegisterRatio("save_376", "BM_SaveHueFile_376", "BM_WriteFloor_376", {}, "min");
    RegisterRatio("save_376_with_folder_flush", "BM_SaveHueFile_376", "BM_WriteFloorFolderFlush_376", {}, "min");
    RegisterRatio("save_256mb", "BM_SaveHueFile_256MB", "BM_WriteFloor_256MB", {}, "min");
    return true;
}();

} // namespace
