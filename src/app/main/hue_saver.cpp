#include "hue_saver.h"

#include "error_box.h"
#include "events.h"
#include "file_dialog.h"
#include "file_follower.h"
#include "hue_document.h"
#include "hue_editor.h"
#include "hue_file.h"
#include "hue_save.h"
#include "loaded_file.h"
#include "modal.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSessionManager>

namespace {

QString Title()
{
    return ApplicationTitle(QCoreApplication::applicationFilePath());
}

} // namespace

THueSaver::THueSaver(QWidget *mainWindow, THueEditor &editor, TLoadedFile &file, TFileFollower &follower)
    : QObject(mainWindow)
    , m_main(mainWindow)
    , m_editor(editor)
    , m_file(file)
    , m_follower(follower)
{
    setObjectName(QStringLiteral("HueSaver"));
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &THueSaver::CommitData);
}

bool THueSaver::Save(QWidget *owner)
{
    if (!m_editor.IsModified())
        return true;
    // A file the save would refuse is refused before anything is asked.
    const std::string fileName = m_file.Name();
    CheckSaveHueFile(fileName);
    if (ChangedOnDisk(fileName, HueFileStamp) && !AskToSaveOver(owner))
        return false;
    Write(fileName, false);
    return true;
}

// The name is checked as it is chosen: one the writer would refuse is told
// in a box over the dialog, which stays open, and only then is the user
// asked whether to replace a file that is there.
bool THueSaver::SaveAs(QWidget *owner)
{
    if (!m_file.Table())
        return false;
    TFileDialog dialog(owner, QStringLiteral("Save as"), QFileDialog::AcceptSave, QFileDialog::AnyFile);
    dialog.setObjectName(QStringLiteral("SaveAsDialog"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(m_file.Path());
    const TComparedKept compared = ComparedFile ? ComparedFile() : TComparedKept();
    dialog.OnAccept = [&dialog, &compared](const QString &chosen) {
        return MayWriteTo(dialog, chosen, [&] { CheckSaveHueFile(FileSystemName(chosen), compared); });
    };
    const QString chosen = dialog.Choose();
    if (chosen.isEmpty())
        return false;
    Write(FileSystemName(chosen), true, compared);
    return true;
}

bool THueSaver::MayDiscard(QWidget *owner)
{
    if (!m_editor.IsModified())
        return true;
    switch (AskToSave(owner)) {
    case TAnswer::Save:
        return Save(owner);
    case TAnswer::Discard:
        return true;
    case TAnswer::Cancel:
        break;
    }
    return false;
}

bool THueSaver::MayClose(QWidget *owner)
{
    if (m_discardedAtEnd && m_editor.IsModified() && *m_discardedAtEnd == m_editor.Document().Revision())
        return true;
    return MayDiscard(owner);
}

// Writes the table as fileName, which is then the file as last saved: the
// stamp check and the follower take the new file's stamp, so nothing reloads
// it. The file is the loaded one before the mark of unsaved changes goes, so
// that whatever follows the mark finds the file written.
void THueSaver::Write(const std::string &fileName, bool renamed, const TComparedKept &compared)
{
    const TFileStamp stamp = SaveHueFile(fileName, m_editor.Document(), compared);
    HueFileStamp = stamp;
    m_follower.Follow(fileName);
    m_follower.Written(stamp);
    if (renamed && OnSavedAs)
        OnSavedAs(fileName);
    m_discardedAtEnd.reset();
    m_editor.Saved();
}

THueSaver::TAnswer THueSaver::AskToSave(QWidget *owner) const
{
    const TActiveWindowKeeper keeper(owner);
    QMessageBox box(QMessageBox::Warning, Title(), QStringLiteral("Save the changes to ") + m_file.Path() + u'?',
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
    box.setObjectName(QStringLiteral("SaveChangesBox"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return TAnswer::Save;
    case QMessageBox::Discard:
        return TAnswer::Discard;
    default:
        return TAnswer::Cancel;
    }
}

bool THueSaver::AskToSaveOver(QWidget *owner) const
{
    const TActiveWindowKeeper keeper(owner);
    QMessageBox box(QMessageBox::Warning, Title(),
                    m_file.Path() + QStringLiteral(" changed on disk since it was loaded. Save over it?"),
                    QMessageBox::Save | QMessageBox::Cancel, owner);
    box.setObjectName(QStringLiteral("ChangedOnDiskBox"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Save;
}

// Leave to interact is asked for only when there is something to ask.
void THueSaver::CommitData(QSessionManager &manager)
{
    if (!m_editor.IsModified())
        return;
    const bool mayAsk = manager.allowsInteraction();
    const bool mayEnd = SessionEnds(mayAsk);
    if (mayAsk)
        manager.release();
    if (!mayEnd)
        manager.cancel();
}

bool THueSaver::SessionEnds(bool mayAsk)
{
    if (!m_editor.IsModified() || !mayAsk)
        return true;
    switch (AskToSave(m_main)) {
    case TAnswer::Save: {
        bool saved = false;
        CallEventHandler([&] { saved = Save(m_main); });
        return saved;
    }
    case TAnswer::Discard:
        m_discardedAtEnd = m_editor.Document().Revision();
        return true;
    case TAnswer::Cancel:
        break;
    }
    return false;
}
