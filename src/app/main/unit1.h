#pragma once

#include "events.h"
#include "form_window.h"
#include "hue_hit.h"
#include "compared_file.h"
#include "loaded_file.h"

#include <QPoint>

#include <optional>
#include <string>

class QCloseEvent;
class QContextMenuEvent;
class QWheelEvent;
class TButton;
class TFileFollower;
class THueActions;
class THueEditor;
class THueMark;
class THueSaver;
class TImage;
class TOpenDialog;
class TScrollBar;
class TScrollBox;
struct TToolTip;

// The viewer's main window. The hue table and the label tables it shows are
// module data (HueGroups, HueNumbers, HueHexTexts), not part of the window.
class TForm1 : public TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    TButton *Button1;
    TImage *Image2;
    TScrollBox *ScrollBox1;
    TImage *Image3;
    TScrollBar *ScrollBar1;
    TImage *Image1;
    TOpenDialog *OpenDialog1;
    TFileFollower *FileFollower1;
    // The file the sheet shows, the marked hue with its outline, and what
    // the hue keys do with it.
    TLoadedFile LoadedFile;
    // The file it is compared with, while a comparison lasts.
    TComparedFile ComparedFile;
    THueMark *HueMark;
    THueActions *HueActions;
    // The changes made to the table and their history, and their saving.
    THueEditor *HueEditor;
    THueSaver *HueSaver;

    void Button1Click(TObject *Sender);
    void ScrollBar1Scroll(TObject *Sender, TScrollCode ScrollCode, int &ScrollPos);
    void FormCreate(TObject *Sender);

    // Hue details under the mouse, the wheel over the sheet, a dropped file.
    TToolTip Image3ToolTip(QPoint At) const;
    TToolTip Image1ToolTip(QPoint At) const;
    void ImageMouseWheel(QWheelEvent &Event);
    void FormDropFile(TObject *Sender, const std::string &FileName);
    // On a screen of another device pixel ratio, the last drawing again.
    void FormRatioChange(TObject *Sender);
    // The Menu key and Shift+F10: the scroll bar's menu while it has the
    // focus, the hue menu elsewhere.
    void MenuKeyPress(TObject *Sender);

    // A file named on the command line, taken as if chosen in the dialog.
    void OpenFile(const std::string &FileName);
    // F5, and a change of the file on disk, load the file again.
    void ReloadKeyPress(TObject *Sender);
    void FileFollower1Change(TObject *Sender);
    // A change of hue index Hue of the table, an undo or a redo.
    void HueEditorChange(int Hue);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // What the sheet or the label column shows at a point, as last drawn.
    std::optional<THueHit> SheetHitAt(QPoint At) const;
    std::optional<THueHit> LabelHitAt(QPoint At) const;
    void LoadAndDraw();
    void FileSavedAs(const std::string &fileName);
    void ModifiedChanged(bool modified);
    void DrawSheet(int blankingSpaces);
    void DrawSheetAt(int firstGroup, int blankingSpaces);

    // The first group of the sheet as last drawn; none before the first drawing.
    std::optional<int> m_drawnFirstGroup;
    // The blanking of the last drawing, in spaces.
    int m_drawnBlankingSpaces = 0;
    // A change of the file on disk came while the table held unsaved
    // changes, and was not loaded.
    bool m_changeOnDiskWaits = false;
};

extern TForm1 *Form1;
