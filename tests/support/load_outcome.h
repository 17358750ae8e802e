#pragma once

#include <QString>

#include <string>

// Loads a small table of its own (3 groups and 5 trailing bytes) from a file
// it writes into dir, so that a load after it can show whether the table and
// its trailing bytes survived; returns the file's bytes.
std::string LoadPreviousTable(const QString &dir);

// What a load of fileName did, as one line: the class and message of the
// error it raised (or "no error"), HueGroupCount after it, and whether the
// table and its trailing bytes still hold previous byte for byte, with the
// stamp of its file. One line, so that a test checks it whole against
// OutcomeText, also when the load ran in another process.
QString LoadOutcome(const std::string &fileName, const std::string &previous);

QString OutcomeText(const QString &errorClass, const QString &message, int count, bool previousKept);
