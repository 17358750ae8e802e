/*
 * Edits hues in place in a table it is bound to, with undo, redo and a record of which hues differ
 * from their saved bytes. Each edit builds a whole changed entry and passes it to Apply, which
 * records a step and calls Write; Undo and Redo call Write with a step's stored bytes. Write alone
 * changes the table, so the modified flags, their count and the revision stay in step with it.
 * After the table is loaded anew, Restart must run before other calls.
 */
#include "hue_document.h"

#include "hue_view.h"

#include <cassert>
#include <cstring>

namespace {

// Compares the whole record, including the Unused bytes and bit 15 of each colour word, so
// differences that do not show on screen count too.
bool SameBytes(const THueEntry &one, const THueEntry &other)
{
    return std::memcmp(&one, &other, sizeof(THueEntry)) == 0;
}

bool IsColorIndex(int k)
{
    return k >= 0 && k < HueColorsPerEntry;
}

} // namespace

THueDocument::THueDocument(THueGroups &table, const std::vector<std::uint8_t> &trailing)
    : m_table(table)
    , m_trailing(trailing)
{
    Restart();
}

// Takes the table as it now stands as the saved state and forgets all steps, since they hold
// entries of the earlier contents. The revision goes up rather than back to 0, so a reader that
// compares revisions sees the change.
void THueDocument::Restart()
{
    m_tableData = m_table.data();
    m_tableSize = m_table.size();
    m_steps.clear();
    m_done = 0;
    const int count = ShownHueCount(m_table);
    m_saved.resize(static_cast<std::size_t>(count));
    for (int hue = 0; hue < count; ++hue)
        m_saved[static_cast<std::size_t>(hue)] = Entry(hue);
    m_modified.assign(static_cast<std::size_t>(count), false);
    m_modifiedCount = 0;
    ++m_revision;
}

bool THueDocument::IsBound() const
{
    // A load that swaps in another vector changes the data pointer or the size, while edits in
    // place change neither.
    return m_table.data() == m_tableData && m_table.size() == m_tableSize;
}

int THueDocument::HueCount() const
{
    assert(IsBound() && "the table was loaded anew without a Restart");
    return static_cast<int>(m_saved.size());
}

const THueEntry *THueDocument::Hue(int hue) const
{
    assert(IsBound() && "the table was loaded anew without a Restart");
    return ShownHue(m_table, hue);
}

THueEntry &THueDocument::Entry(int hue)
{
    // Hue 19 is entry 3 of group 2. There is no range check here, so callers test the index first,
    // mostly through Hue returning null.
    return m_table[static_cast<std::size_t>(hue / HuesPerGroup)].Entries[hue % HuesPerGroup];
}

bool THueDocument::SetColor(int hue, int k, QRgb rgb)
{
    const THueEntry *entry = Hue(hue);
    if (!entry || !IsColorIndex(k))
        return false;
    // Starting from a full copy carries over the bytes that the edit does not touch, such as
    // Unused.
    THueEntry after = *entry;
    after.Colors[k] = ColorWord(rgb, entry->Colors[k]);
    return Apply(hue, after);
}

bool THueDocument::SetName(int hue, const THueName &name)
{
    const THueEntry *entry = Hue(hue);
    if (!entry)
        return false;
    THueEntry after = *entry;
    std::memcpy(after.Name, name.data(), HueNameLength);
    return Apply(hue, after);
}

bool THueDocument::SetColors(int hue, const THueColors &colors)
{
    const THueEntry *entry = Hue(hue);
    if (!entry)
        return false;
    THueContents contents = ContentsOf(*entry);
    contents.Colors = WordsOf(colors, *entry);
    return Replace(hue, contents);
}

bool THueDocument::Ramp(int hue, int first, int last)
{
    const THueEntry *entry = Hue(hue);
    if (!entry || !IsColorIndex(first) || !IsColorIndex(last) || first >= last)
        return false;
    THueContents contents = ContentsOf(*entry);
    contents.Colors = RampWords(*entry, first, last);
    return Replace(hue, contents);
}

bool THueDocument::Replace(int hue, const THueContents &contents)
{
    const THueEntry *entry = Hue(hue);
    if (!entry)
        return false;
    THueEntry after = *entry;
    std::copy(contents.Colors.begin(), contents.Colors.end(), after.Colors);
    std::memcpy(after.Name, contents.Name.data(), HueNameLength);
    return Apply(hue, after);
}

// Returns false when nothing would change, so an edit without effect adds no step and leaves the
// steps that could be redone. The hue must already be known to exist.
bool THueDocument::Apply(int hue, const THueEntry &after)
{
    const THueEntry &before = Entry(hue);
    if (SameBytes(before, after))
        return false;
    // Drops the undone steps, which no longer follow from the table: with 5 steps and 2 undone,
    // m_done is 3, and the new edit becomes the fourth and last.
    m_steps.resize(m_done);
    // before refers to the table's own entry, so the step must copy it before Write overwrites it.
    m_steps.push_back({hue, before, after});
    ++m_done;
    Write(hue, after);
    return true;
}

void THueDocument::Write(int hue, const THueEntry &bytes)
{
    Entry(hue) = bytes;
    const auto index = static_cast<std::size_t>(hue);
    // Measured against the saved bytes, not the previous ones, so undoing or retyping back to the
    // saved state clears the flag. The count moves only when the flag flips.
    const bool modified = !SameBytes(bytes, m_saved[index]);
    if (modified != m_modified[index]) {
        m_modified[index] = modified;
        m_modifiedCount += modified ? 1 : -1;
    }
    ++m_revision;
}

bool THueDocument::CanUndo() const
{
    return m_done > 0;
}

bool THueDocument::CanRedo() const
{
    return m_done < m_steps.size();
}

std::optional<int> THueDocument::Undo()
{
    assert(IsBound() && "the table was loaded anew without a Restart");
    if (!CanUndo())
        return std::nullopt;
    // Steps below m_done are applied and those from it on can be redone. Undo steps back before
    // reading, and Redo reads before stepping forward.
    const TStep &step = m_steps[--m_done];
    Write(step.Hue, step.Before);
    return step.Hue;
}

std::optional<int> THueDocument::Redo()
{
    assert(IsBound() && "the table was loaded anew without a Restart");
    if (!CanRedo())
        return std::nullopt;
    const TStep &step = m_steps[m_done++];
    Write(step.Hue, step.After);
    return step.Hue;
}

bool THueDocument::IsModified() const
{
    return m_modifiedCount > 0;
}

bool THueDocument::IsHueModified(int hue) const
{
    return hue >= 0 && hue < HueCount() && m_modified[static_cast<std::size_t>(hue)];
}

std::vector<int> THueDocument::ModifiedHues() const
{
    std::vector<int> hues;
    hues.reserve(static_cast<std::size_t>(m_modifiedCount));
    for (int hue = 0; hue < HueCount(); ++hue) {
        if (m_modified[static_cast<std::size_t>(hue)])
            hues.push_back(hue);
    }
    return hues;
}

void THueDocument::MarkSaved()
{
    // Only modified hues can differ from their saved bytes, so copying those is enough. The steps
    // stay, and undoing one after a save marks its hue modified again.
    for (const int hue : ModifiedHues())
        m_saved[static_cast<std::size_t>(hue)] = Entry(hue);
    m_modified.assign(m_modified.size(), false);
    m_modifiedCount = 0;
}

std::array<std::span<const std::uint8_t>, 2> THueDocument::SaveParts() const
{
    assert(IsBound() && "the table was loaded anew without a Restart");
    const auto *table = reinterpret_cast<const std::uint8_t *>(m_table.data());
    // The parts come in file order and point into existing memory without copying, so they hold
    // only while that memory stays in place.
    return {std::span(table, m_table.size() * sizeof(THueGroup)), std::span(m_trailing)};
}

QByteArray THueDocument::SaveBytes() const
{
    const auto [table, trailing] = SaveParts();
    QByteArray bytes(static_cast<qsizetype>(table.size() + trailing.size()), Qt::Uninitialized);
    // An empty part may have no memory at all, which memcpy must not be given.
    if (!table.empty())
        std::memcpy(bytes.data(), table.data(), table.size());
    if (!trailing.empty())
        std::memcpy(bytes.data() + table.size(), trailing.data(), trailing.size());
    return bytes;
}
