// What the analyser screen hands to the measurement report, the timer's
// spectrum files and the web viewer.
#include "app/spectrum/rta_panel.h"

namespace zv::app {

QList<ReportTable> RtaPanel::bandTables() const
{
    return {};
}

ReportSection RtaPanel::reportSection() const
{
    ReportSection section;
    section.kind = ReportKind::Spectrum;
    section.title = tr("Spectrum");
    return section;
}

QJsonObject RtaPanel::remoteState() const
{
    return QJsonObject{{QStringLiteral("unit"), splMode ? QStringLiteral("dB SPL") : QStringLiteral("dBFS")},
                       {QStringLiteral("weighting"), QString()}};
}

} // namespace zv::app
