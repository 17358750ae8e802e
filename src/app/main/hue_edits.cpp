/*
 * Turns what the user asks for into steps of the editor's document, from bound keys, the details
 * window, the clipboard or a palette file. A change goes to the document first, which answers
 * whether it made a step, and that answer goes to the editor's Stepped, so that the views hear of
 * it. Undo and redo go straight to the editor.
 */
#include "hue_edits.h"

#include "error_box.h"
#include "file_dialog.h"
#include "hue_details.h"
#include "hue_document.h"
#include "hue_editor.h"
#include "hue_mark.h"
#include "hue_text_read.h"
#include "palette_read.h"
#include "shortcut.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

#include <optional>

THueEdits::THueEdits(THueEditor &editor, const THueMark &mark)
    : m_editor(editor)
    , m_mark(mark)
{
}

THueEdits::TEditKeys THueEdits::AddEditKeys(QWidget &window)
{
    // Paste and import run long after this call, so their lambdas copy this pointer; they hold
    // this object too, which must outlive the keys.
    QWidget *owner = &window;
    TEditKeys keys{};
    keys.Undo = AddKeyAction(window, QStringLiteral("Undo"), {Qt::CTRL | Qt::Key_Z}, [this] { m_editor.Undo(); });
    keys.Redo = AddKeyAction(window, QStringLiteral("Redo"), {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
                             [this] { m_editor.Redo(); });
    keys.Paste = AddKeyAction(window, QStringLiteral("Paste"), {Qt::CTRL | Qt::Key_V},
                              [this, owner] { PasteMarked(owner); });
    keys.Import = AddKeyAction(window, QStringLiteral("Import hue\u2026"), {Qt::CTRL | Qt::SHIFT | Qt::Key_I},
                               [this, owner] { ImportMarked(owner); });
    return keys;
}

void THueEdits::Attach(THueDetails &details)
{
    // The document is asked for inside the handlers, not here, so that attaching the window does
    // not yet make the change model.
    details.OnSetColor = [this](int hue, int k, QRgb colour) {
        m_editor.Stepped(hue, m_editor.Document().SetColor(hue, k, colour));
    };
    details.OnSetName = [this](int hue, const QString &name) { return SetName(hue, name); };
    details.OnRamp = [this](int hue, int first, int last) {
        m_editor.Stepped(hue, m_editor.Document().Ramp(hue, first, last));
    };
}

QString THueEdits::SetName(int hue, const QString &name)
{
    THueDocument &document = m_editor.Document();
    const THueEntry *entry = document.Hue(hue);
    // A hue the document does not hold gives the same empty text as a name that was set.
    if (!entry)
        return {};
    // Both refusals come before the document's SetName, so a refused name leaves no step in the
    // history.
    const TNameEncoding encoding = EncodeName(name, *entry);
    if (encoding.Refused)
        return NameCannotHoldText(*encoding.Refused);
    // The field holds no more than a name can, so this is a name set some
    // other way; it is refused all the same rather than cut.
    if (encoding.TooLong)
        return NameTooLongText();
    m_editor.Stepped(hue, document.SetName(hue, encoding.Bytes));
    return {};
}

void THueEdits::PasteMarked(QWidget *owner)
{
    // This covers a mark whose hue the table no longer holds as well as no mark at all; past it,
    // MarkedHue has a value and may be dereferenced.
    if (!m_mark.MarkedEntry())
        return;
    const int hue = *m_mark.MarkedHue();
    THueDocument &document = m_editor.Document();
    const THueEntry *entry = document.Hue(hue);
    if (!entry)
        return;
    const std::optional<THueContents> pasted = PastedHue(QGuiApplication::clipboard()->text(), *entry);
    if (!pasted) {
        ShowMessageBox(ClipboardHoldsNoHueText(), owner);
        return;
    }
    m_editor.Stepped(hue, document.Replace(hue, *pasted));
}

// The hue is taken by its number once a file is chosen: the table may have
// changed while the dialog was open.
void THueEdits::ImportMarked(QWidget *owner)
{
    if (!m_mark.MarkedEntry())
        return;
    // Taken before the dialog opens: the import goes to this hue even if the mark moves or is
    // cleared meanwhile.
    const int hue = *m_mark.MarkedHue();
    TFileDialog dialog(owner, QStringLiteral("Import hue"), QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    dialog.setNameFilters(ImportNameFilters());
    if (m_importFile.isEmpty())
        dialog.setDirectory(QDir::currentPath());
    else
        dialog.selectFile(m_importFile);
    const QString chosen = dialog.Choose();
    if (chosen.isEmpty())
        return;
    // Kept before the file is read, so that a file that fails to read is offered again too.
    m_importFile = chosen;
    const TPaletteRead palette = ReadImportFile(FileSystemName(chosen));
    if (!palette.Error.isEmpty()) {
        ShowMessageBox(ImportErrorText(chosen, palette.Error), owner);
        return;
    }
    // Asked for only now, so a cancel or a failed read makes no change model. If the hue is gone
    // by then, the import ends without a message.
    THueDocument &document = m_editor.Document();
    if (document.Hue(hue))
        m_editor.Stepped(hue, document.SetColors(hue, SpreadOverHue(palette.Colors)));
}
