#include "file_follower.h"

#include "modal.h"

#include <QFile>
#include <QFileInfo>

TFileFollower::TFileFollower(QObject *owner)
    : QObject(owner)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietTime);
    connect(&m_quiet, &QTimer::timeout, this, &TFileFollower::QuietTimeOver);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &TFileFollower::FileNotified);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &TFileFollower::FolderNotified);
}

void TFileFollower::Follow(const std::string &fileName)
{
    if (fileName == m_fileName) {
        WatchFile();
        return;
    }
    m_quiet.stop();
    m_held = false;
    if (const QStringList watched = m_watcher.files() + m_watcher.directories(); !watched.isEmpty())
        m_watcher.removePaths(watched);
    m_fileName = fileName;
    m_path.clear();
    m_folder.clear();
    m_watchedInode = 0;
    m_stamp = {};
    m_written = {};
    if (fileName.empty())
        return;

    m_path = QFile::decodeName(QByteArray::fromStdString(fileName));
    m_folder = QFileInfo(m_path).absolutePath();
    m_watcher.addPath(m_folder);
    WatchFile();
}

// The watch on the name goes with the file it was set on: it is set again
// whenever another regular file has taken the name.
void TFileFollower::WatchFile()
{
    m_stamp = StampOfFile(m_fileName);
    const bool watched = m_watcher.files().contains(m_path);
    if (watched && (!m_stamp.Regular || m_stamp.Inode == m_watchedInode))
        return;
    if (watched)
        m_watcher.removePath(m_path);
    m_watchedInode = 0;
    if (m_stamp.Regular && m_watcher.addPath(m_path))
        m_watchedInode = m_stamp.Inode;
}

// Anything that happens to the file itself is a change.
void TFileFollower::FileNotified()
{
    WatchFile();
    m_quiet.start();
}

// The folder tells of every file in it; only those events that leave a
// different file, or none, at the name are changes of this one.
void TFileFollower::FolderNotified()
{
    const TFileStamp before = m_stamp;
    WatchFile();
    if (m_stamp != before)
        m_quiet.start();
}

// The notifications of the write come after it, and are told apart from
// another change once the file is quiet, by its stamp.
void TFileFollower::Written(const TFileStamp &stamp)
{
    m_written = stamp;
    WatchFile();
}

void TFileFollower::QuietTimeOver()
{
    TModalWindows &modal = TModalWindows::Instance();
    if (modal.Running()) {
        // Connected on first use, so that nothing of it is made at start.
        connect(&modal, &TModalWindows::AllClosed, this, &TFileFollower::ModalWindowsClosed,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        m_held = true;
        return;
    }
    const TFileStamp now = StampOfFile(m_fileName);
    if (now.Regular && now != m_written)
        CallEventHandler(OnChange, this);
}

// Another modal window may have opened since the last one closed.
void TFileFollower::ModalWindowsClosed()
{
    if (!m_held)
        return;
    m_held = false;
    QuietTimeOver();
}
