#include "load_outcome.h"

#include "errors.h"
#include "hue_file.h"
#include "hue_fixture.h"

#include <exception>
#include <utility>

namespace {

template <typename Error>
bool Is(const std::exception &error)
{
    return dynamic_cast<const Error *>(&error) != nullptr;
}

// The most derived of the program's error classes that error is.
QString ErrorClass(const std::exception &error)
{
    static const std::pair<bool (*)(const std::exception &), const char *> classes[] = {
        {Is<EFOpenError>, "EFOpenError"},   {Is<EReadError>, "EReadError"},     {Is<EStreamError>, "EStreamError"},
        {Is<EOutOfMemory>, "EOutOfMemory"}, {Is<ERangeError>, "ERangeError"}, {Is<Exception>, "Exception"},
    };
    for (const auto &[is, name] : classes) {
        if (is(error))
            return QString::fromLatin1(name);
    }
    return QStringLiteral("std::exception");
}

} // namespace

std::string LoadPreviousTable(const QString &dir)
{
    const HueFileBuilder previous = HueFileBuilder(3, 7).trailing(5);
    LoadHueFile(previous.writeTo(dir, QStringLiteral("previous.mul")).toStdString());
    return previous.bytes();
}

QString LoadOutcome(const std::string &fileName, const std::string &previous)
{
    QString errorClass = QStringLiteral("no error");
    QString message;
    const TFileStamp stamp = HueFileStamp;
    try {
        LoadHueFile(fileName);
    } catch (const std::exception &error) {
        errorClass = ErrorClass(error);
        message = QString::fromLatin1(error.what());
    }
    return OutcomeText(errorClass, message, HueGroupCount, LoadedBytes() == previous && HueFileStamp == stamp);
}

QString OutcomeText(const QString &errorClass, const QString &message, int count, bool previousKept)
{
    return errorClass + QStringLiteral(" \"") + message + QStringLiteral("\", count ") + QString::number(count)
        + (previousKept ? QStringLiteral(", previous table kept") : QStringLiteral(", table changed"));
}
