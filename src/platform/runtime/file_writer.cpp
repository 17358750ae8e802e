#include "file_writer.h"

#include "errors.h"
#include "file_path.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Linux moves at most this much in one write() call.
constexpr std::size_t MaxWriteChunk = 0x7ffff000;
// As many links as the system itself follows in one path.
constexpr int MaxLinks = 40;
// The part of the target's name that the temporary file's name repeats, so
// that the temporary name stays within the system's 255 bytes.
constexpr std::size_t MaxRepeatedName = 200;
constexpr int MaxTemporaryTries = 100;

[[noreturn]] void Fail(const std::string &fileName, int error)
{
    throw EWriteError(fileName, std::strerror(error));
}

std::string FolderOf(const std::string &path)
{
    return path.substr(0, path.rfind('/') + 1);
}

// The text of the link at path, or an empty text with errno set.
std::string LinkText(const std::string &path)
{
    std::string text(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// The name that a symbolic link at path finally leads to, links in links
// followed, or path itself when no link is there. When a link can't be
// followed, error is set and the name reached so far returned.
std::string FinalName(const std::string &path, int &error)
{
    error = 0;
    std::string name = path;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return name;
        if (links == MaxLinks) {
            error = ELOOP;
            return name;
        }
        const std::string text = LinkText(name);
        if (text.empty()) {
            error = errno != 0 ? errno : ENOENT;
            return name;
        }
        name = text.front() == '/' ? text : FolderOf(name) + text;
    }
}

std::string TidyName(const std::string &name)
{
    if (!name.empty() && name.front() == '/')
        return TidyPath(name, "/");
    const std::unique_ptr<char, decltype(&std::free)> current(::getcwd(nullptr, 0), &std::free);
    // Without a current folder a relative name can't be created at all.
    return TidyPath(name, current ? current.get() : "/");
}

// The names a path is known by: as given, and as its links lead, both tidied.
struct TNames {
    std::string Given;
    std::string Final;

    bool Meets(const TNames &other) const
    {
        return Given == other.Given || Given == other.Final || Final == other.Given || Final == other.Final;
    }
};

// Tidying a name looks up every folder on its way, so a name that has no
// link to follow is tidied once.
TNames NamesOf(const std::string &path, const std::string &finalName)
{
    TNames names{TidyName(path), {}};
    names.Final = finalName == path ? names.Given : TidyName(finalName);
    return names;
}

// Refuses a target whose name is that of a kept file, or leads where a kept
// file's name leads, whether or not a file is there. With no kept file
// there is nothing to compare, and the names are not looked up at all.
void CheckNames(const std::string &fileName, const std::string &finalName, const TWriteRules &rules)
{
    if (rules.Kept.empty())
        return;
    const TNames target = NamesOf(fileName, finalName);
    for (const TKeptFile &kept : rules.Kept) {
        int error = 0;
        if (target.Meets(NamesOf(kept.Path, FinalName(kept.Path, error))))
            throw EWriteRefused(kept.Message);
    }
}

// Device and inode together: an inode number is unique on its device only.
bool IsFile(const struct stat &info, const TFileStamp &stamp)
{
    return stamp.Regular && info.st_dev == stamp.Device && info.st_ino == stamp.Inode;
}

// Looks at what is at name in folder now: nothing, or a regular file that
// is no kept file (and has no other names, if the rules say so). Returns
// whether a file is there, and its details in info.
bool CheckTarget(int folder, const std::string &name, const std::string &fileName, const TWriteRules &rules,
                 struct stat &info)
{
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return false;
        Fail(fileName, errno);
    }
    for (const TKeptFile &kept : rules.Kept) {
        if (IsFile(info, kept.Loaded) || IsFile(info, StampOfFile(kept.Path)))
            throw EWriteRefused(kept.Message);
    }
    if (!S_ISREG(info.st_mode))
        throw EWriteError(fileName, "not a regular file");
    if (rules.RefuseHardLinks && info.st_nlink > 1)
        throw EOtherNames(fileName);
    return true;
}

std::uint64_t Salt()
{
    std::uint64_t salt = 0;
    if (::getrandom(&salt, sizeof salt, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof salt))
        salt = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<std::uint64_t>(::getpid()) << 40);
    return salt;
}

// A hidden name beside the target's that no file is likely to have; the
// file is made with O_EXCL, so one that does only costs another try.
std::string TemporaryName(const std::string &name)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string temporary = '.' + name.substr(0, MaxRepeatedName) + '.';
    for (std::uint64_t salt = Salt(), digit = 0; digit < 16; ++digit, salt >>= 4)
        temporary += Digits[salt & 0xF];
    return temporary;
}

class TDescriptor {
public:
    explicit TDescriptor(int fd) : m_fd(fd) { }
    ~TDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TDescriptor(TDescriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) { }
    TDescriptor(const TDescriptor &) = delete;
    TDescriptor &operator=(const TDescriptor &) = delete;

    int Get() const { return m_fd; }

private:
    int m_fd;
};

// The new file in the folder, removed again unless it has been renamed
// over the target.
class TTemporaryFile {
public:
    TTemporaryFile(int folder, const std::string &fileName, mode_t mode)
        : m_folder(folder)
    {
        for (int tries = 0; m_fd < 0; ++tries) {
            m_name = TemporaryName(fileName);
            m_fd = ::openat(folder, m_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (m_fd < 0 && !((errno == EEXIST && tries < MaxTemporaryTries) || errno == EINTR)) {
                m_name.clear(); // the name is not this file's to remove
                break;
            }
        }
    }
    ~TTemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_renamed && !m_name.empty())
            ::unlinkat(m_folder, m_name.c_str(), 0);
    }
    TTemporaryFile(const TTemporaryFile &) = delete;
    TTemporaryFile &operator=(const TTemporaryFile &) = delete;

    // The descriptor, or -1 with errno set when no file could be made.
    int Get() const { return m_fd; }
    const std::string &Name() const { return m_name; }
    void Renamed() { m_renamed = true; }
    int Close() { return ::close(std::exchange(m_fd, -1)); }

private:
    int m_folder;
    int m_fd = -1;
    std::string m_name;
    bool m_renamed = false;
};

// Short writes and interruptions go on where they stopped.
void WriteAll(int fd, TBytes bytes, const std::string &fileName)
{
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), std::min(bytes.size(), MaxWriteChunk));
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            Fail(fileName, errno);
        if (done == 0)
            Fail(fileName, EIO);
        bytes = bytes.subspan(static_cast<std::size_t>(done));
    }
}

// The folder that finally holds fileName, opened, and the file's name in
// it, once the names are found to be no kept file's.
struct TTarget {
    TDescriptor Folder;
    std::string Name;
};

TTarget OpenTarget(const std::string &fileName, const TWriteRules &rules)
{
    // A name with a NUL byte would silently name a different, shorter path.
    if (fileName.empty() || fileName.find('\0') != std::string::npos)
        Fail(fileName, ENOENT);
    int error = 0;
    const std::string finalName = FinalName(fileName, error);
    if (error != 0)
        Fail(fileName, error);
    CheckNames(fileName, finalName, rules);

    const std::size_t slash = finalName.rfind('/');
    const std::string folderName = slash == std::string::npos ? "." : slash == 0 ? "/" : finalName.substr(0, slash);
    std::string name = finalName.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        Fail(fileName, EISDIR);
    TDescriptor folder(::open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0)
        Fail(fileName, errno);
    return {std::move(folder), std::move(name)};
}

} // namespace

void CheckWrite(const std::string &fileName, const TWriteRules &rules)
{
    const TTarget target = OpenTarget(fileName, rules);
    struct stat info {};
    CheckTarget(target.Folder.Get(), target.Name, fileName, rules, info);
}

TFileStamp WriteFile(const std::string &fileName, const std::vector<TBytes> &pieces, const TWriteRules &rules)
{
    const TTarget opened = OpenTarget(fileName, rules);
    const TDescriptor &folder = opened.Folder;
    const std::string &name = opened.Name;

    struct stat target {};
    const bool replaces = CheckTarget(folder.Get(), name, fileName, rules, target);
    // A new file is made with every permission the umask leaves, as any new
    // file; one that replaces a file is made private until it has that
    // file's permission bits.
    TTemporaryFile file(folder.Get(), name, replaces ? 0600 : 0666);
    if (file.Get() < 0)
        Fail(fileName, errno);
    if (replaces && ::fchmod(file.Get(), target.st_mode & 0777) != 0)
        Fail(fileName, errno);
    for (const TBytes &piece : pieces)
        WriteAll(file.Get(), piece, fileName);
    if (::fsync(file.Get()) != 0)
        Fail(fileName, errno);

    CheckTarget(folder.Get(), name, fileName, rules, target);
    if (::renameat(folder.Get(), file.Name().c_str(), folder.Get(), name.c_str()) != 0)
        Fail(fileName, errno);
    file.Renamed();
    // The rename itself changes the file's change time, so the stamp is
    // taken after it, of the file written, whatever is at the name by now.
    const TFileStamp stamp = StampOfDescriptor(file.Get());
    if (file.Close() != 0 || ::fsync(folder.Get()) != 0)
        Fail(fileName, errno);
    return stamp;
}
