#pragma once

#include "safe_write.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QSessionManager;
class QWidget;
class TFileFollower;
class THueEditor;
class TLoadedFile;

// Saving the loaded table, and asking before unsaved changes are lost.
//
// The hues file is written only here, and only when the user asks: by Save
// over the loaded file, and by Save as under a name chosen in a dialog. Both
// write every byte of the table as loaded but the words and names changed,
// through the one writer (SaveHueFile), so that a save that fails leaves
// the file as it was and the changes unsaved. The file as last loaded or
// saved is HueFileStamp: a save takes the stamp of the file it wrote, and so
// does the follower, so the viewer's own save is no change on disk.
class THueSaver : public QObject {
    Q_OBJECT

public:
    THueSaver(QWidget *mainWindow, THueEditor &editor, TLoadedFile &file, TFileFollower &follower);

    // Raised once Save as has written the file name, which is from then on
    // the loaded file: shown, followed, and the one a reload reads.
    std::function<void(const std::string &fileName)> OnSavedAs;
    // The file the loaded one is compared with, which Save as refuses to
    // write over; none without a comparison.
    std::function<TComparedKept()> ComparedFile;

    // With unsaved changes, writes the table over the loaded file. When the
    // file changed on disk since it was loaded or saved, asks over owner
    // first whether to save over it. Returns whether the table is saved now,
    // false on a cancel. Throws EWriteError or EWriteRefused.
    bool Save(QWidget *owner);
    // Asks over owner for a name and writes the table there, changed or
    // not. Returns whether it was written, false on a cancel. Throws
    // EWriteError or EWriteRefused.
    bool SaveAs(QWidget *owner);

    // Before what would drop unsaved changes (a load, closing the window):
    // asks over owner whether to save them, and saves them if so. Returns
    // whether to go on: without unsaved changes, after a save, or when they
    // are to be discarded. Throws what Save throws.
    bool MayDiscard(QWidget *owner);
    // The same before the main window closes, which does not ask again when
    // the end of the desktop session has just asked about the same changes.
    bool MayClose(QWidget *owner);
    // The end of the desktop session (commitDataRequest): with unsaved
    // changes, asks over the main window whether to save them when the
    // session lets the program interact (mayAsk), and saves them if so.
    // Without leave to ask nothing is saved, as nothing is saved unasked.
    // Returns whether the session may end.
    bool SessionEnds(bool mayAsk);

private:
    enum class TAnswer { Save, Discard, Cancel };
    TAnswer AskToSave(QWidget *owner) const;
    bool AskToSaveOver(QWidget *owner) const;
    void Write(const std::string &fileName, bool renamed, const TComparedKept &compared = {});
    void CommitData(QSessionManager &manager);

    QWidget *m_main;
    THueEditor &m_editor;
    TLoadedFile &m_file;
    TFileFollower &m_follower;
    // The changes that the end of the desktop session was told to discard,
    // by the document's revision.
    std::optional<std::uint64_t> m_discardedAtEnd;
};
