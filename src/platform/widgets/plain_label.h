#pragma once

#include <QString>

class QLabel;
class QWidget;

// A label of plain text, named for tests to find: what it shows may come
// from a file, and is never read as rich text.
QLabel *PlainLabel(const QString &objectName, QWidget *parent);
