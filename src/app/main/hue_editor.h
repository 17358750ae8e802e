#pragma once

#include <QObject>

#include <memory>
#include <optional>

class THueDocument;

// The changes the user makes to the loaded table, and their history: the
// change model (THueDocument) over HueGroups and HueTrailingBytes, made on
// the first change so that nothing of it is made at start. Until then the
// table is as loaded, and nothing is modified.
//
// Every change, undo and redo raises Changed with the hue it altered, so
// that each view of the table shows it; ModifiedChanged follows whenever
// the mark of unsaved changes comes or goes.
class THueEditor : public QObject {
    Q_OBJECT

public:
    explicit THueEditor(QObject *parent = nullptr);
    ~THueEditor() override;

    // The change model, made now if need be.
    THueDocument &Document();
    // Whether the table differs from the bytes last loaded or saved.
    bool IsModified() const;

    // HueGroups holds a newly loaded table: a new history begins.
    void FileLoaded();
    // The table as it is now was written to the file: it is the saved state.
    void Saved();

    // Raise the signals for a step of the document that altered hue (a
    // change, an undo or a redo), when it made one.
    void Stepped(std::optional<int> hue);
    // The same for a change of hue, which made a step when made is true.
    void Stepped(int hue, bool made);

    // Undoes or redoes one step, when there is one; before the first change
    // there is none, and nothing is made.
    void Undo();
    void Redo();

signals:
    void Changed(int hue);
    void ModifiedChanged(bool modified);

private:
    void TellModified();

    std::unique_ptr<THueDocument> m_document;
    bool m_modified = false;
};
