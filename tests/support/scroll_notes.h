#pragma once

#include "events.h"
#include "scroll_bar.h"

#include <QString>
#include <QTest>

#include <vector>

// What an OnScroll handler saw: the code, the proposed position, and the
// bar's Position at that moment.
struct ScrollNote {
    TScrollCode code;
    int proposed;
    int position;
    bool operator==(const ScrollNote &) const = default;
};

// Records every notification of bar from now on into notes, still passing
// it on to the handler the bar had.
inline void RecordScrollNotes(TScrollBar *bar, std::vector<ScrollNote> &notes)
{
    bar->OnScroll = [&notes, bar, handler = bar->OnScroll](TObject *sender, TScrollCode code, int &pos) {
        notes.push_back({code, pos, bar->Position()});
        if (handler)
            handler(sender, code, pos);
    };
}

inline char *ScrollNoteText(const ScrollNote &note)
{
    return QTest::toString(QStringLiteral("{code %1, proposed %2, position %3}")
                               .arg(static_cast<int>(note.code))
                               .arg(note.proposed)
                               .arg(note.position));
}

namespace QTest {
template <>
inline char *toString(const ScrollNote &note)
{
    return ScrollNoteText(note);
}
template <>
inline char *toString(const std::vector<ScrollNote> &notes)
{
    QString text;
    for (const ScrollNote &note : notes) {
        char *one = ScrollNoteText(note);
        text += QString::fromLatin1(one) + u' ';
        delete[] one;
    }
    return QTest::toString(text);
}
} // namespace QTest

Q_DECLARE_METATYPE(TScrollCode)
Q_DECLARE_METATYPE(std::vector<ScrollNote>)
