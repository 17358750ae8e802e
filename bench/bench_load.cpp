// LoadHueFile beside its floor: one plain read() of the same file into a
// freshly allocated buffer of the file's size. Both pay for fresh memory, so
// the ratio shows what the loader adds to reading the file.
//
// load_376 has come out at 1.10 to 1.17 on 2-core machines, some 2 us over
// a floor of 12 to 13 us, at a spread of some 12 %. Nothing found in that
// gap is work the loader can drop. Measured on 2 cores (taskset -c 0,1),
// where the floor takes some 5.4 us, the ratio came out at 0.97 to 1.04 over
// some 25 runs, with and without the other benchmarks; with the files on
// tmpfs (TMPDIR=/dev/shm), where the floor takes 11 us, near those machines'
// figure, at 1.00 to 1.02 in five:
// - System calls: the same on both sides, once per iteration each: openat,
//   newfstatat, read, close (strace -c). The stamp is taken from that one
//   fstat, no read is made for trailing bytes when there are none, nothing
//   is zero-filled, mapped or given back, and page faults are the same.
// - Kernel time: the same functions in the same shares (perf record,
//   cpu-clock), half of it the copy into the buffer (_copy_to_iter).
// - The loader's own work: some 300 instructions per load above the floor's
//   (callgrind: the stream and its stamp, the exact-read loop, the file
//   name's NUL check, the swaps of the table and the trailing bytes), about
//   0.1 us, 2 % of the 5.4 us floor. It is what keeps the guarantees: the
//   whole table swapped in only once it is read, the stamp of the file read,
//   the bytes after the last group.
// - Where the buffer starts: read() copies into memory 16 bytes past a
//   64-byte cache line some 5 % slower than into memory on one (5.63 against
//   5.38 us, medians of five runs of a pair of floors tried for the purpose),
//   and operator new gives 16 bytes of alignment, at whatever offset in the
//   line the heap's history sets. The random interleaving changes that
//   history from run to run, for both sides: the table was seen at offsets
//   16, 32 and 48, the floor's buffer at 0 to 48. That, with the spread of a
//   2-core machine, is the rest of the gap. Starting the table on a cache
//   line (aligned operator new) did not pay at this size: the aligned
//   allocation's own work took what the copy gained (1.02 and 1.04 against
//   1.00 to 1.02 without).
#include "hue_file.h"
#include "ratios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string MakeFile(const char *name, std::int64_t bytes)
{
    const std::string path = BenchDir() + "/" + name;
    std::vector<char> block(1 << 20);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 131 + i / 708);
    FILE *file = std::fopen(path.c_str(), "wb");
    for (std::int64_t left = bytes; left > 0;) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(left, std::int64_t(block.size())));
        std::fwrite(block.data(), 1, n, file);
        left -= std::int64_t(n);
    }
    std::fclose(file);
    return path;
}

const std::string &File376()
{
    static const std::string path = MakeFile("hues376.mul", 376 * 708);
    return path;
}

const std::string &File256MB()
{
    static const std::string path = MakeFile("hues256mb.mul", std::int64_t(256) << 20);
    return path;
}

void LoadBenchmark(benchmark::State &state, const std::string &path)
{
    for (auto _ : state) {
        LoadHueFile(path);
        benchmark::DoNotOptimize(HueGroups.data());
        // Release the table inside the timing, as the floor frees its buffer.
        THueGroups().swap(HueGroups);
    }
}

void ReadFloor(benchmark::State &state, const std::string &path)
{
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        ::fstat(fd, &info);
        std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(info.st_size)]);
        std::int64_t done = 0;
        while (done < info.st_size) {
            const ssize_t got = ::read(fd, buffer.get() + done, static_cast<std::size_t>(info.st_size - done));
            if (got <= 0)
                break;
            done += got;
        }
        benchmark::DoNotOptimize(buffer.get());
        ::close(fd);
    }
}

void BM_LoadHueFile_376(benchmark::State &state) { LoadBenchmark(state, File376()); }
void BM_ReadFloor_376(benchmark::State &state) { ReadFloor(state, File376()); }
void BM_LoadHueFile_256MB(benchmark::State &state) { LoadBenchmark(state, File256MB()); }
void BM_ReadFloor_256MB(benchmark::State &state) { ReadFloor(state, File256MB()); }

BENCHMARK(BM_LoadHueFile_376);
BENCHMARK(BM_ReadFloor_376);
BENCHMARK(BM_LoadHueFile_256MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFloor_256MB)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    RegisterRatio("load_376", "BM_LoadHueFile_376", "BM_ReadFloor_376");
    RegisterRatio("load_256mb", "BM_LoadHueFile_256MB", "BM_ReadFloor_256MB");
    return true;
}();

} // namespace
