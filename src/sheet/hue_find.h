#pragma once

#include "hue_file.h"

#include <QString>

#include <optional>

// Finding a hue by what a user types, and moving from one hue to the next:
// all by hue index (hue number - 1), over the hues the sheet can show.

// What a typed text asks for, trimmed of spaces: ASCII digits alone are a
// decimal hue number, 0x or 0X and at least one hexadecimal digit a
// hexadecimal one; anything else ("0x" alone included) is a name to look for.
struct THueQuery {
    enum class TKind { Number, Name };
    TKind Kind = TKind::Name;
    // The number typed; anything past the last label counts as
    // HueLabelCount + 1, however long the digits run.
    int Number = 0;
    // The trimmed text: for a name, what the hue's name must contain.
    QString Text;
};

THueQuery ParseHueQuery(const QString &typed);

enum class TFindDirection { Forward, Backward };

// A hue found, or why none was, as the user reads it.
struct THueFindResult {
    std::optional<int> Hue;
    QString Refusal;
};

// Looks for what query asks in table (nullptr while no file is loaded). A
// number is that hue. A name is the first hue whose name (HueNameText)
// contains the text, letter case aside, looking from the hue after marked
// (before it, going backward) or, with nothing marked, from the first hue
// (the last, going backward), round to the marked hue itself.
THueFindResult FindHue(const THueQuery &query, const THueGroups *table, std::optional<int> marked,
                       TFindDirection direction = TFindDirection::Forward);

// What the user reads when the table has no hue of that number.
QString NoSuchHueText(int number);
