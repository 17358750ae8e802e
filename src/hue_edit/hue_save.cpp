/*
 * Saves the edited hue table over a file and tells whether that file changed since it was last
 * kept. The check and the save take their rules from one function, so both judge a name alike.
 */
#include "hue_save.h"

#include "file_writer.h"
#include "hue_document.h"

#include <span>
#include <vector>

namespace {

TWriteRules SaveRules(const std::string &fileName, const TComparedKept &compared)
{
    TWriteRules rules = KeptHuesFiles(fileName, {}, {}, compared);
    rules.RefuseHardLinks = true;
    return rules;
}

} // namespace

TFileStamp SaveHueFile(const std::string &fileName, const THueDocument &document, const TComparedKept &compared)
{
    // Both parts are views of memory the document works on, so the table must not change until
    // WriteFile returns.
    const auto [table, trailing] = document.SaveParts();
    return WriteFile(fileName, {std::as_bytes(table), std::as_bytes(trailing)}, SaveRules(fileName, compared));
}

void CheckSaveHueFile(const std::string &fileName, const TComparedKept &compared)
{
    CheckWrite(fileName, SaveRules(fileName, compared));
}

bool ChangedOnDisk(const std::string &fileName, const TFileStamp &kept)
{
    const TFileStamp now = StampOfFile(fileName);
    return now.Regular && now != kept;
}
