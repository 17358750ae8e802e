#include "load_outcome.h"

#include "errors.h"
#include "hue_file.h"
#include "hue_fixture.h"

#include <exception>

namespace {

// The most derived of the program's error classes that error is.
QString ErrorClass(const std::exception &error)
{
    if (dynamic_cast<const EFOpenError *>(&error))
        return QStringLiteral("EFOpenError");
    if (dynamic_cast<const EReadError *>(&error))
        return QStringLiteral("EReadError");
    if (dynamic_cast<const EStreamError *>(&error))
        return QStringLiteral("EStreamError");
    if (dynamic_cast<const EOutOfMemory *>(&error))
        return QStringLiteral("EOutOfMemory");
    if (dynamic_cast<const ERangeError *>(&error))
        return QStringLiteral("ERangeError");
    if (dynamic_cast<const Exception *>(&error))
        return QStringLiteral("Exception");
    return QStringLiteral("std::exception");
}

} // namespace

std::string LoadPreviousTable(const QString &dir)
{
    const HueFileBuilder previous(3, 7);
    LoadHueFile(previous.writeTo(dir, QStringLiteral("previous.mul")).toStdString());
    return previous.bytes();
}

QString LoadOutcome(const std::string &fileName, const std::string &previous)
{
    QString errorClass = QStringLiteral("no error");
    QString message;
    try {
        LoadHueFile(fileName);
    } catch (const std::exception &error) {
        errorClass = ErrorClass(error);
        message = QString::fromLatin1(error.what());
    }
    return OutcomeText(errorClass, message, HueGroupCount, TableBytes(HueGroups) == previous);
}

QString OutcomeText(const QString &errorClass, const QString &message, int count, bool previousKept)
{
    return errorClass + QStringLiteral(" \"") + message + QStringLiteral("\", count ") + QString::number(count)
        + (previousKept ? QStringLiteral(", previous table kept") : QStringLiteral(", table changed"));
}
