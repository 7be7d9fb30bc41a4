// What the transfer screen hands to the measurement report and the web viewer.
#include "app/spectrum/transfer_panel.h"

#include <QJsonArray>

namespace zv::app {

ReportSection TransferPanel::reportSection() const
{
    ReportSection section;
    section.kind = ReportKind::Transfer;
    section.title = tr("Transfer function");
    return section;
}

QJsonObject TransferPanel::remoteState() const
{
    return QJsonObject{{QStringLiteral("mics"), QJsonArray()}, {QStringLiteral("canCapture"), false}};
}

} // namespace zv::app
