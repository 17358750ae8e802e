#include "loaded_file.h"

#include "hue_view.h"

#include <QFile>

bool TLoadedFile::Loaded(const std::string &fileName)
{
    const bool another = fileName != m_name;
    m_name = fileName;
    return another;
}

QString TLoadedFile::Path() const
{
    return QFile::decodeName(QByteArray::fromStdString(Name()));
}

const THueEntry *TLoadedFile::Hue(int hue) const
{
    const THueGroups *table = Table();
    return table ? ShownHue(*table, hue) : nullptr;
}
