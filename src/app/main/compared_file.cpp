#include "compared_file.h"

#include <utility>

void TComparedFile::Read(const std::string &fileName, const THueTableBytes &loaded)
{
    THueFileContents contents;
    ReadHueFile(fileName, contents);
    THueComparison comparison(fileName, std::move(contents));
    comparison.Measure(loaded);
    m_comparison.emplace(std::move(comparison));
}

void TComparedFile::Measure(const THueTableBytes &loaded)
{
    if (m_comparison)
        m_comparison->Measure(loaded);
}

TComparedKept TComparedFile::Kept() const
{
    if (!m_comparison)
        return {};
    return {m_comparison->FileName(), m_comparison->Stamp()};
}
