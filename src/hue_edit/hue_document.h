#pragma once

#include "hue_blend.h"
#include "hue_encode.h"
#include "hue_file.h"

#include <QByteArray>
#include <QRgb>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The changes made to a loaded hue table, and their history.
//
// The document edits a table it does not own: the viewer gives it HueGroups
// and HueTrailingBytes, which the loader fills and the sheet and every
// window draw from, so a change shows wherever the hue is shown and a load
// stays the loader's alone, with no second table to keep in step. In return
// the viewer calls Restart after every load that succeeds. Tests give it
// tables of their own.
//
// Only the hues the sheet can show are changed (hue indexes 0 to
// ShownHueCount - 1, hue numbers 1 to 3008), each named by its hue index
// when the change is made. A change that alters no byte is no change: it
// returns false and makes no step. Every other change is one step of the
// history, which holds the 88 bytes of the hue before and after, never a
// copy of the table; steps are kept without limit until Restart. A change
// after an undo drops the steps that could be redone.
//
// The document also knows which hues differ from the table as it was last
// loaded or saved (MarkSaved), byte for byte: undoing back to that state
// leaves none modified, as does a change that puts the bytes back.
//
// It can be made on first use: until then nothing has changed the table,
// so the table as it is then is the saved state.
//
// Each change from what the user gives, for hue index hue:
//  - a colour chosen: SetColor(hue, k, rgb);
//  - a name typed: EncodeName(text, *Hue(hue)), which may refuse it
//    (NameCannotHoldText), then SetName with its bytes;
//  - a paste: PastedHue(text, *Hue(hue)), which may refuse it
//    (ClipboardHoldsNoHueText), then Replace;
//  - an import: ReadImportFile (a text palette, or a PNG strip checked by
//    its header and decoded), which may refuse it (ImportErrorText), then
//    SetColors(hue, SpreadOverHue(colours));
//  - a ramp: Ramp(hue, first, last);
//  - a hue of another table: Replace(hue, ContentsOf(its entry)).
class THueDocument {
public:
    // Begins with the table as it is now as its saved state.
    THueDocument(THueGroups &table, const std::vector<std::uint8_t> &trailing);

    THueDocument(const THueDocument &) = delete;
    THueDocument &operator=(const THueDocument &) = delete;

    // Begins anew after a load: the table as it is now becomes the saved
    // state, and the history is emptied.
    void Restart();

    // How many hues can be changed: ShownHueCount of the table.
    int HueCount() const;

    // Hue index hue of the table, or nullptr outside 0 to HueCount() - 1.
    const THueEntry *Hue(int hue) const;

    // The changes; each returns whether it made a step. A hue index outside
    // 0 to HueCount() - 1, or a colour index outside 0 to 31, changes nothing.

    // Colour k becomes the word nearest rgb (ColorWord), bit 15 kept.
    bool SetColor(int hue, int k, QRgb rgb);
    // The name bytes become name (EncodeName makes them from text).
    bool SetName(int hue, const THueName &name);
    // The 32 colours become colors (an import, SpreadOverHue), each by
    // ColorWord with its bit 15 kept; the name stays.
    bool SetColors(int hue, const THueColors &colors);
    // The colours strictly between first and last become the ramp between
    // them (RampWords); nothing when not 0 <= first < last <= 31.
    bool Ramp(int hue, int first, int last);
    // The 32 words and 20 name bytes become contents exactly: a paste
    // (PastedHue), or a hue taken from another table.
    bool Replace(int hue, const THueContents &contents);

    bool CanUndo() const;
    bool CanRedo() const;
    // Undoes or redoes one step and returns the hue index it changed;
    // nothing, changing nothing, when there is no step to undo or redo.
    std::optional<int> Undo();
    std::optional<int> Redo();

    // Whether any byte of the table differs from the saved state: the mark of
    // unsaved changes.
    bool IsModified() const;
    // Whether hue index hue differs from the saved state.
    bool IsHueModified(int hue) const;
    // The hue indexes that differ from the saved state, in order.
    std::vector<int> ModifiedHues() const;
    // The table as it is now is saved: it becomes the saved state. The
    // history goes on.
    void MarkSaved();

    // A number that grows with every change of the table's bytes (a change,
    // an undo, a redo) and with Restart, for views that keep what they
    // worked out from the table.
    std::uint64_t Revision() const { return m_revision; }

    // The bytes of the whole file as it is to be saved: every byte as loaded
    // (group headers, the unused bytes of each hue, the hues past those the
    // sheet shows, the trailing bytes) but the words and names changed. It
    // is the table's own memory then the trailing bytes, handed out in place
    // so a save writes them without a copy; valid until the table changes.
    std::array<std::span<const std::uint8_t>, 2> SaveParts() const;
    // The same bytes in one array. It copies the table, which for a large
    // table costs about as much as writing it: a save writes SaveParts.
    QByteArray SaveBytes() const;

private:
    struct TStep {
        int Hue = 0;
        THueEntry Before{};
        THueEntry After{};
    };

    THueEntry &Entry(int hue);
    bool Apply(int hue, const THueEntry &after);
    void Write(int hue, const THueEntry &bytes);
    bool IsBound() const;

    THueGroups &m_table;
    const std::vector<std::uint8_t> &m_trailing;
    // Where the table was when Restart last ran: a load replaces the
    // table's memory, so a table that moved was loaded without a Restart.
    const THueGroup *m_tableData = nullptr;
    std::size_t m_tableSize = 0;

    std::vector<TStep> m_steps;
    std::size_t m_done = 0; // steps[0, m_done) are done, the rest can be redone
    // The changeable hues as last loaded or saved, and which differ now.
    std::vector<THueEntry> m_saved;
    std::vector<bool> m_modified;
    int m_modifiedCount = 0;
    std::uint64_t m_revision = 0;
};
