// LoadHueFile beside its floor: one plain read() of the same file into a
// freshly allocated buffer of the file's size. Both pay for fresh memory, so
// the ratio shows what the loader adds to reading the file.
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
