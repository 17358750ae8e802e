#pragma once

#include "hue_blend.h"
#include "hue_encode.h"
#include "hue_file.h"

#include <QString>
#include <QStringView>

#include <optional>

// Reading a hue back from the text that Ctrl+C writes (HueCopyText): the
// clipboard's paste and the import of a .txt file.

// A hue's copy text as read: its name and 32 colours.
struct THueText {
    QString Name;       // the first line after the label, trailing blanks dropped
    THueColors Colors{}; // opaque
    QString Error;      // a palette reason (palette_read.h); empty when read
};

// Where the hue label that line begins with ends, when line begins with a
// label exactly as the sheet writes it ("N (0xH)", HueLabelString, with the
// label tables built); nothing otherwise.
std::optional<qsizetype> HueLabelEnd(QStringView line);

// Reads text in the form HueCopyText writes. The first line is a hue's
// label (HueLabelEnd), then, for a hue with a name, one space and the name;
// trailing blanks (spaces, tabs, a carriage return) are dropped, and a label
// alone is an empty name. The 32 colours follow on the lines after it, each
// # and six hexadecimal digits, split by any white space (one line, 32
// lines, or any other way). White space around the whole is left out; line
// numbers in a reason count from the text's first line all the same.
// Reasons: not a palette (no label on the first line), line N is not a
// colour, too few colours, too many colours.
THueText ParseHueText(QStringView text);

// What pasting text over entry sets: the colours of its copy text, each made
// a word by ColorWord with entry's bit 15 kept, and its name by EncodeName,
// so a name equal to entry's name as shown keeps entry's bytes. Nothing when
// the text is no hue's copy text, or its name is not one a hue can hold.
std::optional<THueContents> PastedHue(const QString &text, const THueEntry &entry);

// "The clipboard holds no hue".
QString ClipboardHoldsNoHueText();
