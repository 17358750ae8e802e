#pragma once

#include "events.h"
#include "file_stamp.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <string>

// Follows one file on disk and raises OnChange once the file has changed and
// then been quiet for QuietTime, whether it was written in place or replaced
// by a rename as editors save; a write of the viewer's own (Written) is no
// change. It watches the file and its folder through the system's file
// notifications, since a watch on the file alone ends when the file is
// renamed over or deleted; nothing is polled, so a file that stays still
// costs nothing. While the name holds no regular file nothing is raised: a
// deleted file is followed again once it reappears. While a modal window of
// the program runs (TModalWindows), a change waits, and is raised once the
// last one has closed and its handler is over: no dialog finds the table
// changed under it.
class TFileFollower : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds QuietTime {250};

    explicit TFileFollower(QObject *owner);

    // Follows the named file (a full path, in the file system's encoding), or
    // nothing for an empty name. Following the name already followed keeps
    // its watch and any change still waiting to be raised.
    void Follow(const std::string &fileName);
    const std::string &FileName() const { return m_fileName; }
    // Whether a change waits for the modal windows to close.
    bool Held() const { return m_held; }
    // The viewer itself wrote the file followed, which now has stamp: that
    // is no change, and nothing is raised for it. A later change of the
    // file (any other stamp) is raised as ever.
    void Written(const TFileStamp &stamp);

    TNotifyEvent OnChange;

private:
    void FileNotified();
    void FolderNotified();
    void WatchFile();
    void QuietTimeOver();
    void ModalWindowsClosed();

    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
    std::string m_fileName;
    QString m_path;
    QString m_folder;
    TFileStamp m_stamp;
    // The file as the viewer last wrote it, if it did since Follow.
    TFileStamp m_written;
    // The file the watch on the name was set on, which stops being the
    // file at the name once another file is renamed over it.
    std::uint64_t m_watchedInode = 0;
    bool m_held = false;
};
