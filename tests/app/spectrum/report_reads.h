#pragma once
// What the report tests read out of a section, as lists they can compare.

#include "app/snapshots/report.h"

#include <QStringList>

namespace zv::test {

inline QStringList headings(const app::ReportSection& s)
{
    QStringList out;
    for (const auto& f : s.findings)
        if (f.kind == app::FindingKind::Heading)
            out << f.text;
    return out;
}

inline QStringList pictureTitles(const app::ReportSection& s)
{
    QStringList out;
    for (const auto& p : s.pictures)
        out << p.title;
    return out;
}

inline QStringList tableTitles(const app::ReportSection& s)
{
    QStringList out;
    for (const auto& t : s.tables)
        out << t.title;
    return out;
}

} // namespace zv::test
