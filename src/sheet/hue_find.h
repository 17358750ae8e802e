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

// The hue step hues on from marked (with nothing marked, the first hue of the
// view starting at firstShownGroup), kept within the hues of table the sheet
// can show; nothing when there are none.
std::optional<int> SteppedHue(const THueGroups &table, std::optional<int> marked, int step, int firstShownGroup);

// What the user reads when the table has no hue of that number.
QString NoSuchHueText(int number);

// The first group of a view that shows hue, moved from firstShownGroup as
// little as it takes.
int FirstGroupShowing(int hue, int firstShownGroup);

// The first group of the view a found hue is shown in: its own group, or the
// last view for the last two groups.
int FirstGroupOfFound(int hue);

// The top of hue's row in the view starting at firstShownGroup, or nothing
// when the view doesn't show it.
std::optional<int> HueRowTop(int hue, int firstShownGroup);
