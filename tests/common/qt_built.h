#pragma once
// What Qt's own text document holds of a rebuilt news page (NewsDocument), to hold against what
// the rebuild counted: tables (and how deep they nest), blocks, pictures and the longest run of
// text Qt may not break.

#include "help/core/news_document.h"

#include <QString>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

namespace kestrolane::testing {

struct QtBuilt {
    int tables = 0;
    int nested = 0;
    int blocks = 0;
    int pictures = 0;
    int longestWord = 0;
};

inline void CountQtTables(const QTextFrame& frame, int depth, QtBuilt& built) {
    built.nested = std::max(built.nested, depth);
    for (const QTextFrame* child : frame.childFrames()) {
        // Qt makes a frame of each picture too.
        const bool table = child->frameFormat().isTableFormat();
        if (table) ++built.tables;
        CountQtTables(*child, depth + (table ? 1 : 0), built);
    }
}

inline QtBuilt CountQtBuilt(QTextDocument& document) {
    QtBuilt built;
    CountQtTables(*document.rootFrame(), 0, built);
    built.blocks = document.blockCount();
    built.pictures = int(document.toRawText().count(QChar::ObjectReplacementCharacter));
    int run = 0;
    for (const QChar c : document.toPlainText()) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\n' || u == 0x200b || u == 0x2028 || u == 0x2029 || u == 0xfffc)
            run = 0;
        else
            built.longestWord = std::max(built.longestWord, ++run);
    }
    return built;
}

// Empty where Qt built no more tables (none nested), blocks or pictures than were written and no
// word longer than the bound; else the figures of both.
inline QString QtBuiltPastWritten(const NewsDocument::Counts& written, const QtBuilt& qt) {
    if (qt.tables <= written.tables && qt.nested <= 1 && qt.blocks <= written.blocks &&
        qt.pictures <= written.pictures && qt.longestWord <= NewsDocument::kMaxWordLength &&
        written.longestWord <= NewsDocument::kMaxWordLength)
        return {};
    return QStringLiteral("written: %1 tables, %2 blocks, %3 pictures, word %4; built: %5 tables nested %6, "
                          "%7 blocks, %8 pictures, word %9")
        .arg(written.tables)
        .arg(written.blocks)
        .arg(written.pictures)
        .arg(written.longestWord)
        .arg(qt.tables)
        .arg(qt.nested)
        .arg(qt.blocks)
        .arg(qt.pictures)
        .arg(qt.longestWord);
}

} // namespace kestrolane::testing
