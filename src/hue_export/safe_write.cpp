#include "safe_write.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

bool SameFile(const std::string &one, const std::string &other)
{
    struct stat first;
    struct stat second;
    if (stat(one.c_str(), &first) != 0 || stat(other.c_str(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void WriteFileWhole(const std::string &fileName, const QByteArray &bytes, const std::string &huesFile)
{
    if (!huesFile.empty() && SameFile(fileName, huesFile))
        throw EHuesFileProtected(fileName);
    // QSaveFile removes its temporary file on every failure, and when it is
    // destroyed without a commit.
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(fileName)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError(fileName, QFile::encodeName(file.errorString()).toStdString());
}
