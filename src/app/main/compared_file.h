#pragma once

#include "hue_compare.h"
#include "safe_write.h"

#include <optional>
#include <string>

// The file the loaded one is compared with, while a comparison lasts: the
// one home of its name and of its bytes, which the find walks, the hue
// windows show, and every save refuses to write over. It is read into a
// table of its own; the viewer's table is never touched by it.
class TComparedFile {
public:
    // Reads fileName (in the file system's encoding) anew, and compares it
    // with loaded. Throws the loader's errors (ReadHueFile), which leave the
    // comparison before as it was.
    void Read(const std::string &fileName, const THueTableBytes &loaded);
    // The comparison ends.
    void Stop() { m_comparison.reset(); }
    // Works the differences out again after a change of loaded.
    void Measure(const THueTableBytes &loaded);

    // The comparison, while there is one.
    const THueComparison *Comparison() const { return m_comparison ? &*m_comparison : nullptr; }
    // The file as a save must keep it; an empty name without a comparison.
    TComparedKept Kept() const;

private:
    std::optional<THueComparison> m_comparison;
};
