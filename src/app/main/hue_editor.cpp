#include "hue_editor.h"

#include "hue_document.h"
#include "hue_file.h"

THueEditor::THueEditor(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("HueEditor"));
}

THueEditor::~THueEditor() = default;

THueDocument &THueEditor::Document()
{
    if (!m_document)
        m_document = std::make_unique<THueDocument>(HueGroups, HueTrailingBytes);
    return *m_document;
}

bool THueEditor::IsModified() const
{
    return m_document && m_document->IsModified();
}

void THueEditor::FileLoaded()
{
    if (m_document)
        m_document->Restart();
    TellModified();
}

void THueEditor::Saved()
{
    if (m_document)
        m_document->MarkSaved();
    TellModified();
}

void THueEditor::Stepped(std::optional<int> hue)
{
    if (!hue)
        return;
    emit Changed(*hue);
    TellModified();
}

void THueEditor::Stepped(int hue, bool made)
{
    Stepped(made ? std::optional<int>(hue) : std::nullopt);
}

void THueEditor::Undo()
{
    if (m_document)
        Stepped(m_document->Undo());
}

void THueEditor::Redo()
{
    if (m_document)
        Stepped(m_document->Redo());
}

void THueEditor::TellModified()
{
    const bool modified = IsModified();
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit ModifiedChanged(modified);
}
