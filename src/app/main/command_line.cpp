#include "command_line.h"

#include "file_path.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

// The status of a command line the viewer can't follow.
constexpr int UsageErrorStatus = 2;

// While no application object exists, the parser's help names the program
// by this placeholder.
const QLatin1String ProgramPlaceholder("<executable_name>");

} // namespace

TCommandLine ParseCommandLine(int argc, char *argv[])
{
    QCommandLineParser parser;
    // A word after a single dash is one option's name, so Qt's own window
    // options (-reverse, -qwindowtitle, ...) are refused by name like any
    // other unknown option: the window's caption, layout and place are fixed.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Shows the named colour hues of a hues.mul file.\n"
                       "FILE opens as if it had been chosen with Load; the sheet follows it as it changes."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The hues file to open."),
                                 QStringLiteral("[FILE]"));

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));

    const QString program = QCoreApplication::applicationName();
    const QString helpText = parser.helpText().replace(ProgramPlaceholder, program);
    const auto usageError = [&](const QString &fault) {
        const QString usage = helpText.section(u'\n', 0, 0);
        return TCommandLine {UsageErrorStatus, (program + QStringLiteral(": ") + fault + u'\n' + usage + u'\n')
                                                   .toStdString(), {}};
    };

    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help))
        return {0, helpText.toStdString(), {}};
    if (parser.isSet(version))
        return {0, (program + u' ' + QCoreApplication::applicationVersion() + u'\n').toStdString(), {}};

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usageError(QStringLiteral("Only one FILE can be opened."));
    if (files.isEmpty())
        return {};
    if (files.constFirst().isEmpty())
        return usageError(QStringLiteral("FILE is an empty name."));
    return {std::nullopt, {},
            TidyPath(QFile::encodeName(files.constFirst()).toStdString(), QFile::encodeName(QDir::currentPath()).toStdString())};
}
