#include "file_path.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace {

std::string Joined(const std::string &folder, const std::string &name)
{
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

// The folder as the file system resolves it, or nothing when it is not a
// folder that exists and can be looked into.
bool ResolveFolder(const std::string &folder, std::string &resolved)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free);
    struct stat info {};
    if (!real || ::stat(real.get(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    resolved = real.get();
    return true;
}

} // namespace

std::string TidyPath(const std::string &name, const std::string &base)
{
    const std::string full = !name.empty() && name.front() == '/' ? name : Joined(base, name);
    const std::size_t slash = full.rfind('/');
    const std::string folders = full.substr(0, slash + 1);
    const std::string last = full.substr(slash + 1);

    std::string tidy = "/";
    bool exists = true;
    std::size_t from = 0;
    while (from < folders.size()) {
        std::size_t to = folders.find('/', from);
        if (to == std::string::npos)
            to = folders.size();
        const std::string part = folders.substr(from, to - from);
        from = to + 1;
        if (part.empty() || part == ".")
            continue;
        if (exists && ResolveFolder(Joined(tidy, part), tidy))
            continue;
        exists = false;
        if (part == "..") {
            // tidy is "/" or a path without a trailing slash.
            const std::size_t parent = tidy.rfind('/');
            tidy.erase(parent == 0 ? 1 : parent);
        } else {
            tidy = Joined(tidy, part);
        }
    }
    return Joined(tidy, last);
}
