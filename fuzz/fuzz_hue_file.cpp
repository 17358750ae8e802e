// Loads any bytes as a hues file and draws the sheet from them at a first
// group taken from the input. Built with libFuzzer it explores inputs; built
// without, its main() replays the files and folders named on the command
// line, so every kept input runs as a regression test.
#include "errors.h"
#include "hue_file.h"
#include "hue_sheet.h"
#include "hue_sheet_geometry.h"
#include "hue_sheet_images.h"

#include <QApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// An application object and the sheet's three images, which the sheet is
// drawn on; making the images fills the label tables.
struct Host {
    int argc = 1;
    char name[14] = "fuzz_hue_file";
    char *argv[2] = {name, nullptr};
    QApplication app {argc, argv};
    THueSheetImages images;
};

// Made on first use and released by an exit handler: libFuzzer ends the
// process with exit(), and Qt's objects must be gone before the static
// objects of Qt and its font system are torn down.
Host *g_host = nullptr;

THueSheetImages &TheImages()
{
    if (!g_host) {
        g_host = new Host;
        std::atexit([] { delete g_host; });
    }
    return g_host->images;
}

// The input lives in an anonymous memory file, opened by its /proc name as
// the viewer opens any file.
class MemoryFile {
public:
    MemoryFile() : m_fd(::memfd_create("hues.mul", MFD_CLOEXEC)) { }
    ~MemoryFile() { ::close(m_fd); }

    std::string Write(const std::uint8_t *data, std::size_t size)
    {
        if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, data, size, 0) != static_cast<ssize_t>(size))
            std::abort();
        return "/proc/self/fd/" + std::to_string(m_fd);
    }

private:
    int m_fd;
};

// Ends the run as a crash, so the fuzzer keeps the input, when the loader
// broke its contract.
void Violated(const char *what)
{
    std::fprintf(stderr, "the loader broke its contract: %s\n", what);
    std::abort();
}

bool TableHolds(const std::uint8_t *bytes, std::size_t groups)
{
    return HueGroups.size() == groups
        && (groups == 0 || std::memcmp(HueGroups.data(), bytes, groups * sizeof(THueGroup)) == 0);
}

// A load that succeeds holds exactly the input's whole groups, byte for
// byte, and the bytes after them apart; one that fails leaves both as they
// were.
void LoadAndCheck(const std::string &fileName, const std::uint8_t *data, std::size_t size)
{
    const THueGroups before = HueGroups;
    const std::vector<std::uint8_t> trailingBefore = HueTrailingBytes;
    try {
        LoadHueFile(fileName);
    } catch (const Exception &) {
        if (!TableHolds(reinterpret_cast<const std::uint8_t *>(before.data()), before.size())
            || HueTrailingBytes != trailingBefore)
            Violated("a refused load changed the table");
        return;
    }
    const std::size_t groups = size / sizeof(THueGroup);
    if (!TableHolds(data, groups) || HueGroupCount != static_cast<std::int32_t>(groups))
        Violated("the table is not the input's whole groups");
    const std::size_t whole = groups * sizeof(THueGroup);
    if (!std::equal(HueTrailingBytes.begin(), HueTrailingBytes.end(), data + whole, data + size))
        Violated("the trailing bytes are not the input's");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    THueSheetImages &images = TheImages();
    static MemoryFile file;

    // A refused file keeps the previous table; the sheet is drawn from it.
    LoadAndCheck(file.Write(data, size), data, size);
    const int first = size >= 2 ? (data[0] | data[1] << 8) % (LastFirstGroup + 1) : 0;
    const std::string blanking(size >= 3 && (data[2] & 1) ? ScrollBlanking : LoadBlanking, ' ');
    images.Draw(first, blanking);
    return 0;
}

#ifndef HUE_FUZZ_LIBFUZZER
namespace {

int Replay(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::printf("replaying %s (%zu bytes)\n", path.c_str(), bytes.size());
    return LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

} // namespace

int main(int argc, char **argv)
{
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto &entry : std::filesystem::recursive_directory_iterator(path)) {
                if (entry.is_regular_file())
                    replayed += Replay(entry.path()) == 0;
            }
        } else {
            replayed += Replay(path) == 0;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    return replayed > 0 ? 0 : 1;
}
#endif
