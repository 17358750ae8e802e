// Stands in for the picture decoder, to send the reader the answers a
// decoder gone wrong could send: the answer is named by the environment's
// HUE_STAND_IN_ANSWER.
#include "picture_answer.h"

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A write to a pipe may take fewer bytes than it was given, so the loop goes on from where the
// last one stopped. A result of zero or below ends the process with a failure status.
void Send(const void *data, std::size_t size)
{
    const char *at = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, at, size);
        if (written <= 0)
            std::exit(EXIT_FAILURE);
        at += written;
        size -= std::size_t(written);
    }
}

// The struct goes out as its raw bytes, so the reader must share its layout. The two numbers are
// width and height for a picture, and fault and text length for a failure.
void Header(TPictureAnswerKind kind, std::uint32_t first, std::uint32_t second)
{
    const TPictureAnswerHeader header{kind, first, second};
    Send(&header, sizeof header);
}

void Pixels(std::size_t bytes)
{
    const std::string pixels(bytes, '\x7F');
    Send(pixels.data(), pixels.size());
}

} // namespace

int main()
{
    const char *answer = std::getenv("HUE_STAND_IN_ANSWER");
    const std::string name = answer ? answer : "";
    if (name == "short pixels") {
        Header(TPictureAnswerKind::Picture, 2, 2);
        // At four bytes a pixel, 2 by 2 needs 16 bytes; the stream ends after 5.
        Pixels(5);
    } else if (name == "short header") {
        // The length is given by hand because the second byte is a zero, where strlen would stop.
        Send("\x01\x00", 2);
    } else if (name == "bytes beyond the picture") {
        Header(TPictureAnswerKind::Picture, 1, 1);
        // One pixel takes 4 bytes, so the fifth is the one too many.
        Pixels(5);
    } else if (name == "a size over the limit") {
        Header(TPictureAnswerKind::Picture, 30000, 30000);
        // Only 65536 bytes follow, far fewer than the 3,600,000,000 the header announces.
        Pixels(1 << 16);
    } else if (name == "too large, of a small size") {
        Header(TPictureAnswerKind::TooLarge, 2, 2);
    } else if (name == "an unknown kind") {
        Header(TPictureAnswerKind(9), 1, 1);
    } else if (name == "an unknown fault") {
        Header(TPictureAnswerKind::Failed, 9, 0);
    } else if (name == "a text too long") {
        // The text is sent in full, so its length, one past the limit, is all that is wrong.
        Header(TPictureAnswerKind::Failed, std::uint32_t(TPictureFault::DecoderText), MaxPictureAnswerText + 1);
        Pixels(MaxPictureAnswerText + 1);
    } else if (name == "the decoder's text") {
        const char text[] = "bad chunk at byte 7";
        Header(TPictureAnswerKind::Failed, std::uint32_t(TPictureFault::DecoderText), std::uint32_t(std::strlen(text)));
        Send(text, std::strlen(text));
    } else if (name == "out of CPU time") {
        // As the CPU limit ends a decoder, which leaves no core either.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::raise(SIGXCPU);
    } else if (name == "its descriptors") {
        // The numbers of the descriptors it was started with, as its reason.
        std::string numbers;
        DIR *folder = ::opendir("/proc/self/fd");
        while (const dirent *entry = folder ? ::readdir(folder) : nullptr) {
            // Skips "." and "..", and the descriptor opendir itself opened, which was not there at
            // the start.
            if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != ::dirfd(folder))
                numbers += (numbers.empty() ? "" : " ") + std::string(entry->d_name);
        }
        if (folder)
            ::closedir(folder);
        Header(TPictureAnswerKind::Failed, std::uint32_t(TPictureFault::DecoderText), std::uint32_t(numbers.size()));
        Send(numbers.data(), numbers.size());
    } else if (name == "a crash") {
        std::abort();
    } else if (name == "a whole picture") {
        Header(TPictureAnswerKind::Picture, 3, 2);
        Pixels(3 * 2 * 4);
    }
    // The malformed answers end with success too, as does an unknown or unset name, which sends
    // nothing.
    return EXIT_SUCCESS;
}
