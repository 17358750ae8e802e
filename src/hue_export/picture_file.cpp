/*
 * Reads a picture by driving a TPictureJob to its end while the caller waits. ReadPicture polls
 * the job's pipe until the answer is whole, the job fails or the wall time runs out, then takes
 * the result. The decoder and the job both call PictureTooLarge, so both ends of the pipe refuse
 * the same sizes.
 */
#include "picture_file.h"

#include "picture_formats.h"
#include "picture_job.h"

#include <QDeadlineTimer>
#include <QFileInfo>

#include <cerrno>
#include <limits>
#include <poll.h>

bool PictureTooLarge(QSize size)
{
    if (size.isEmpty())
        return false;
    // Widened before multiplying, as int would overflow. 8192 × 8192 × 4 is exactly 256 MiB and
    // still passes.
    const std::int64_t bytes = std::int64_t(size.width()) * size.height() * PictureBytesPerPixel;
    return bytes > MaxPictureBytes;
}

QString PictureTooLargeText(QSize size)
{
    return QStringLiteral("Picture too large (") + QString::number(size.width()) + QStringLiteral(" \u00D7 ")
         + QString::number(size.height()) + u')';
}

QString PictureReadErrorText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Cannot read picture ") + QFileInfo(fileName).fileName() + QStringLiteral(": ") + reason;
}

TPictureReadSetup &PictureReadDefaults()
{
    static TPictureReadSetup setup;
    return setup;
}

TPictureRead ReadPicture(const QString &fileName)
{
    return ReadPicture(fileName, PictureReadDefaults());
}

TPictureRead ReadPicture(const QString &fileName, const TPictureReadSetup &setup)
{
    TPictureJob job(fileName, setup);
    const QDeadlineTimer deadline(setup.Limits.WallMilliseconds);
    while (!job.Done()) {
        pollfd answer{job.AnswerFd(), POLLIN, 0};
        const qint64 left = deadline.remainingTime();
        const int ready = left == 0 ? 0 : ::poll(&answer, 1, int(left));
        // The time left is computed anew on each turn, so signals cannot prolong the wait.
        if (ready < 0 && errno == EINTR)
            continue;
        // A closed pipe also wakes poll, and ReadAvailable then finds the end of the answer.
        if (ready == 0)
            job.TimeUp();
        else
            job.ReadAvailable(std::numeric_limits<std::size_t>::max());
    }
    return job.TakeResult();
}

QStringList PictureNameFilters()
{
    QStringList patterns;
    for (const TPictureFormat &format : PictureFormats())
        patterns << QString::fromLatin1(format.Suffixes);
    return {QStringLiteral("Pictures (") + patterns.join(u' ') + u')', QStringLiteral("All files (*)")};
}
