#include "safe_write.h"

#include "file_writer.h"

#include <span>

namespace {

TWriteRules HuesFileKept(const std::string &fileName, const std::string &huesFile, const TFileStamp &huesStamp)
{
    TWriteRules rules;
    if (!huesFile.empty())
        rules.Kept.push_back({huesFile, huesStamp, "Will not write over the hues file being shown: " + fileName});
    return rules;
}

} // namespace

void CheckWriteWhole(const std::string &fileName, const std::string &huesFile, const TFileStamp &huesStamp)
{
    CheckWrite(fileName, HuesFileKept(fileName, huesFile, huesStamp));
}

void WriteFileWhole(const std::string &fileName, const QByteArray &bytes, const std::string &huesFile,
                    const TFileStamp &huesStamp)
{
    WriteFile(fileName, {std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())))},
              HuesFileKept(fileName, huesFile, huesStamp));
}
