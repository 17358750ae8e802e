#include "safe_write.h"

#include <span>

TWriteRules KeptHuesFiles(const std::string &fileName, const std::string &huesFile, const TFileStamp &huesStamp,
                          const TComparedKept &compared)
{
    TWriteRules rules;
    if (!huesFile.empty())
        rules.Kept.push_back({huesFile, huesStamp, "Will not write over the hues file being shown: " + fileName});
    if (!compared.Name.empty())
        rules.Kept.push_back({compared.Name, compared.Stamp, "Will not write over the file being compared: " + fileName});
    return rules;
}

void CheckWriteWhole(const std::string &fileName, const std::string &huesFile, const TFileStamp &huesStamp,
                     const TComparedKept &compared)
{
    CheckWrite(fileName, KeptHuesFiles(fileName, huesFile, huesStamp, compared));
}

void WriteFileWhole(const std::string &fileName, const QByteArray &bytes, const std::string &huesFile,
                    const TFileStamp &huesStamp, const TComparedKept &compared)
{
    WriteFile(fileName, {std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())))},
              KeptHuesFiles(fileName, huesFile, huesStamp, compared));
}
