#include "unit1.h"

#include "button.h"
#include "control.h"
#include "errors.h"
#include "file_follower.h"
#include "file_path.h"
#include "hue_actions.h"
#include "hue_editor.h"
#include "hue_file.h"
#include "hue_hit.h"
#include "hue_labels.h"
#include "hue_mark.h"
#include "hue_save.h"
#include "hue_saver.h"
#include "hue_sheet.h"
#include "hue_sheet_geometry.h"
#include "hue_view.h"
#include "image_control.h"
#include "open_dialog.h"
#include "scroll_bar.h"
#include "scroll_box.h"
#include "shortcut.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFont>
#include <QKeySequence>
#include <QWheelEvent>

#include <string>

TForm1 *Form1 = nullptr;

namespace {

TToolTip HueToolTip(const std::optional<THueHit> &hit)
{
    if (!hit)
        return {};
    const TRect &area = hit->Area;
    // The table is read as it is now: it may have changed since the drawing.
    return {HueHitText(*hit, HueGroups), QRect(area.Left, area.Top, area.Width(), area.Height())};
}

} // namespace

// The form's layout, in pixels of a 96 dpi screen: every control in its
// parent's client area, created in the order that stacks Image1 over
// Image3's first column.
TForm1::TForm1(QWidget *parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("Form1"));
    // The window system shows "*" after the title while the table holds
    // unsaved changes, and the title alone otherwise.
    setWindowTitle(QStringLiteral("Hue viewer by Wexolind[*]"));
    SetColor(InactiveBorderColor());
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    move(216, 127);
    SetClientSize(784, 655);
    SetMaxOuterSize(800, 800);

    Image2 = new TImage(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    SetBounds(*Image2, 16, 8, ScratchWidth, ScratchHeight);
    Image2->setVisible(false);

    Button1 = new TButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    SetBounds(*Button1, 328, 16, 73, 33);
    Button1->setText(QStringLiteral("Load"));
    Button1->OnClick = [this](TObject *sender) { Button1Click(sender); };

    ScrollBox1 = new TScrollBox(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    SetBounds(*ScrollBox1, 8, 64, 721, 585);

    Image3 = new TImage(ScrollBox1);
    Image3->setObjectName(QStringLiteral("Image3"));
    SetBounds(*Image3, SheetLeftOfLabels, 0, SheetWidth, SheetHeight);

    Image1 = new TImage(ScrollBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    SetBounds(*Image1, 0, 0, LabelWidth, SheetHeight);

    ScrollBar1 = new TScrollBar(Qt::Vertical, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    SetBounds(*ScrollBar1, 745, 72, 24, 521);
    ScrollBar1->setRange(0, LastFirstGroup);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(1);
    ScrollBar1->setLayoutDirection(Qt::LeftToRight);
    ScrollBar1->OnScroll = [this](TObject *sender, TScrollCode code, int &pos) {
        ScrollBar1Scroll(sender, code, pos);
    };

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->SetFilter(QStringLiteral("hues.mul|hues.mul"));

    setTabOrder(Button1, ScrollBar1);
    SetScrollRange(700, 400);
    OnCreate = [this](TObject *sender) { FormCreate(sender); };

    Image3->OnToolTip = [this](QPoint at) { return Image3ToolTip(at); };
    Image1->OnToolTip = [this](QPoint at) { return Image1ToolTip(at); };
    Image3->OnMouseWheel = [this](QWheelEvent &event) { ImageMouseWheel(event); };
    Image1->OnMouseWheel = [this](QWheelEvent &event) { ImageMouseWheel(event); };
    OnDropFile = [this](TObject *sender, const std::string &fileName) { FormDropFile(sender, fileName); };

    FileFollower1 = new TFileFollower(this);
    FileFollower1->setObjectName(QStringLiteral("FileFollower1"));
    FileFollower1->OnChange = [this](TObject *sender) { FileFollower1Change(sender); };
    AddShortcut(*this, QKeySequence(Qt::Key_F5), [this] { ReloadKeyPress(this); });
    // Created last, so that the mark's outline lies over the images.
    HueMark = new THueMark(ScrollBox1, ScrollBar1, [this] { return m_drawnFirstGroup; }, LoadedFile);
    HueMark->Attach(*Image3, [this](QPoint at) { return SheetHitAt(at); });
    HueMark->Attach(*Image1, [this](QPoint at) { return LabelHitAt(at); });
    HueEditor = new THueEditor(this);
    connect(HueEditor, &THueEditor::Changed, this, [this](int hue) { HueEditorChange(hue); });
    HueActions = new THueActions(this, HueMark, LoadedFile, ComparedFile, *HueEditor);
    AddShortcut(*this, QKeySequence(Qt::Key_Escape), [this] { HueMark->Clear(); });
    // The Menu key comes as a context menu event (contextMenuEvent).
    AddShortcut(*this, QKeySequence(Qt::SHIFT | Qt::Key_F10), [this] { MenuKeyPress(this); });
    OnRatioChange = [this](TObject *sender) { FormRatioChange(sender); };
    connect(HueEditor, &THueEditor::ModifiedChanged, this, &TForm1::ModifiedChanged);
    HueSaver = new THueSaver(this, *HueEditor, LoadedFile, *FileFollower1);
    HueSaver->OnSavedAs = [this](const std::string &fileName) { FileSavedAs(fileName); };
    HueSaver->ComparedFile = [this] { return ComparedFile.Kept(); };
    HueActions->OnSave = [this](QWidget &owner) { HueSaver->Save(&owner); };
    HueActions->OnSaveAs = [this](QWidget &owner) { HueSaver->SaveAs(&owner); };
}

void TForm1::FormCreate(TObject * /*Sender*/)
{
    BuildHueLabels();
}

// Load, F5 and a dropped file first ask whether to save unsaved changes; a
// cancel there leaves everything as it was.
void TForm1::Button1Click(TObject * /*Sender*/)
{
    if (!HueSaver->MayDiscard(this))
        return;
    OpenDialog1->Execute(); // a cancel loads the name chosen before, if any
    LoadAndDraw();
}

void TForm1::ScrollBar1Scroll(TObject * /*Sender*/, TScrollCode /*ScrollCode*/, int & /*ScrollPos*/)
{
    if (OpenDialog1->FileName().empty())
        return;
    DrawSheet(ScrollBlanking);
}

// A dropped file is taken as if it had been chosen in the dialog, by its
// tidied path, which messages show and the viewer keeps.
void TForm1::FormDropFile(TObject * /*Sender*/, const std::string &FileName)
{
    if (!HueSaver->MayDiscard(this))
        return;
    OpenFile(TidyPath(FileName, "/"));
}

void TForm1::OpenFile(const std::string &FileName)
{
    OpenDialog1->SetFileName(FileName);
    LoadAndDraw();
}

// As Load followed by a cancel: the same file again, with the same errors.
void TForm1::ReloadKeyPress(TObject * /*Sender*/)
{
    if (!HueSaver->MayDiscard(this))
        return;
    LoadAndDraw();
}

// A reload nobody asked for fails quietly: the table shown stays, and the
// next change of the file tries again. It never drops unsaved changes: the
// change waits until there are none, and a save asks before writing over it.
void TForm1::FileFollower1Change(TObject * /*Sender*/)
{
    if (HueEditor->IsModified()) {
        m_changeOnDiskWaits = true;
        return;
    }
    try {
        LoadAndDraw();
    } catch (const Exception &) {
    }
}

// A change shows at once wherever the hue is shown: the sheet draws its view
// again as the last drawing did, when the view shows the hue, and every
// window and a colour search's ranking take the changed table. The mark's
// outline stays where it is.
void TForm1::HueEditorChange(int Hue)
{
    HueActions->TableChanged();
    if (m_drawnFirstGroup && HueRowTop(Hue, *m_drawnFirstGroup))
        DrawSheetAt(*m_drawnFirstGroup, m_drawnBlankingSpaces);
}

// A failed load throws before anything is drawn, so the sheet goes on
// showing the table that is still loaded. The name is followed whether or not
// it loads, so a file that appears or is mended later is shown then.
void TForm1::LoadAndDraw()
{
    m_changeOnDiskWaits = false;
    FileFollower1->Follow(OpenDialog1->FileName());
    LoadHueFile(OpenDialog1->FileName());
    HueEditor->FileLoaded(); // a new history
    HueActions->FileLoaded(OpenDialog1->FileName()); // a new file clears the mark
    DrawSheet(LoadBlanking);
}

// Save as is no load: the table, the sheet, the mark and the history stay,
// and the new file is the one shown, followed and read again by F5.
void TForm1::FileSavedAs(const std::string &fileName)
{
    m_changeOnDiskWaits = false;
    OpenDialog1->SetFileName(fileName);
    HueActions->FileSavedAs(fileName);
}

// Once the changes are undone back to the file as loaded, a change of the
// file on disk that waited for that is loaded, once the key that undid them
// is handled. A save that wrote over that change leaves nothing to load.
void TForm1::ModifiedChanged(bool modified)
{
    setWindowModified(modified);
    if (modified || !m_changeOnDiskWaits)
        return;
    m_changeOnDiskWaits = false;
    if (ChangedOnDisk(FileFollower1->FileName(), HueFileStamp))
        QMetaObject::invokeMethod(this, [this] { FileFollower1Change(this); }, Qt::QueuedConnection);
}

void TForm1::DrawSheet(int blankingSpaces)
{
    DrawSheetAt(ScrollBar1->Position(), blankingSpaces);
}

void TForm1::DrawSheetAt(int firstGroup, int blankingSpaces)
{
    DrawHueSheet(*Image2, *Image3, *Image1, firstGroup, std::string(blankingSpaces, ' '));
    m_drawnFirstGroup = firstGroup;
    m_drawnBlankingSpaces = blankingSpaces;
    HueActions->SheetDrawn(firstGroup);
}

// The bitmaps are made anew, white, at the new ratio and the last drawing is
// done again on them, so that text is rendered for the screen it is on.
// Before the first drawing there is nothing to draw again.
void TForm1::FormRatioChange(TObject * /*Sender*/)
{
    if (!m_drawnFirstGroup || Image3->Bitmap().devicePixelRatio() == Image3->devicePixelRatioF())
        return;
    for (TImage *image : {Image2, Image3, Image1})
        image->RenewBitmap();
    DrawSheetAt(*m_drawnFirstGroup, m_drawnBlankingSpaces);
}

void TForm1::MenuKeyPress(TObject * /*Sender*/)
{
    if (ScrollBar1->hasFocus()) {
        const QPoint at = ScrollBar1->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, ScrollBar1->mapToGlobal(at));
        QApplication::sendEvent(ScrollBar1, &event);
        return;
    }
    HueActions->ShowHueMenuByKey(Image3->mapToGlobal(QPoint(0, 0)));
}

// A menu asked for by the keyboard reaches the window when the control with
// the focus has none of its own, as Load has not; the scroll bar shows its own.
void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    CallEventHandler([this] { MenuKeyPress(this); });
}

// Closing the window, by any means, asks first whether to save unsaved
// changes; a cancel, or a save that fails, keeps the window open.
void TForm1::closeEvent(QCloseEvent *event)
{
    bool mayClose = false;
    CallEventHandler([&] { mayClose = HueSaver->MayClose(this); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

std::optional<THueHit> TForm1::SheetHitAt(QPoint At) const
{
    if (!m_drawnFirstGroup)
        return std::nullopt;
    return HueSheetHitAt(*m_drawnFirstGroup, At.x(), At.y());
}

std::optional<THueHit> TForm1::LabelHitAt(QPoint At) const
{
    if (!m_drawnFirstGroup)
        return std::nullopt;
    return HueLabelHitAt(*m_drawnFirstGroup, At.x(), At.y());
}

TToolTip TForm1::Image3ToolTip(QPoint At) const
{
    return HueToolTip(SheetHitAt(At));
}

TToolTip TForm1::Image1ToolTip(QPoint At) const
{
    return HueToolTip(LabelHitAt(At));
}

// A wheel turn over the sheet is a wheel turn of the scroll bar, with the
// notifications the bar raises for one.
void TForm1::ImageMouseWheel(QWheelEvent &Event)
{
    QApplication::sendEvent(ScrollBar1, &Event);
    Event.accept();
}
