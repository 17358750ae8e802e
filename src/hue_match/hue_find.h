#pragma once

#include "hue_file.h"

#include <QRgb>
#include <QString>

#include <optional>
#include <vector>

// Finding a hue by what a user types, and moving from one hue to the next:
// all by hue index (hue number - 1), over the hues the sheet can show.

// What a typed text asks for, trimmed of spaces: ASCII digits alone are a
// decimal hue number, 0x or 0X and at least one hexadecimal digit a
// hexadecimal one; # and exactly six or exactly three hexadecimal digits a
// colour (#RRGGBB, or #RGB with each digit doubled); anything else ("0x" or
// "#12345" included) is a name to look for.
struct THueQuery {
    enum class TKind { Number, Name, Colour };
    TKind Kind = TKind::Name;
    // The number typed; anything past the last label counts as
    // HueLabelCount + 1, however long the digits run.
    int Number = 0;
    // The colour typed, opaque.
    QRgb Colour = 0;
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

// Why no search can find anything in table (nullptr while no file is
// loaded): no file, or a file without hues the sheet can show; empty when
// there are hues to search.
QString TableRefusal(const THueGroups *table);

// Whether a name search for text finds entry: its name (HueNameText) holds
// the text, letter case aside.
bool HueNameHolds(const THueEntry &entry, const QString &text);

// Looks for a number or a name in table (nullptr while no file is loaded);
// a colour is ranked by the colour search instead. A number is that hue. A
// name is the first hue whose name (HueNameText) contains the text, letter
// case aside, looking from the hue after marked (before it, going backward)
// or, with nothing marked, from the first hue (the last, going backward),
// round to the marked hue itself.
THueFindResult FindHue(const THueQuery &query, const THueGroups *table, std::optional<int> marked,
                       TFindDirection direction = TFindDirection::Forward);

// Every hue of table whose name (HueNameText) contains text, letter case
// aside, in number order: the hues a name search walks.
std::vector<int> HuesNamed(const QString &text, const THueGroups &table);

// What the user reads when table has no hue numbered number, typed as typed
// ("0x4D2"): it tells what the table does hold. Empty when it has the hue.
QString MissingHueText(const QString &typed, int number, const THueGroups &table);
