#include "app/mics/mic_dialog.h"
#include "app/mics/response_tracer_dialog.h"

#include <QDate>
#include <QLineEdit>

namespace zv::app {

void MicDialog::openTracer()
{
    ResponseTracerDialog tracer(response, this);
    // The picture opened for this microphone before, lined up as it was left.
    const auto kept = tracerLinings.find(currentId);
    if (kept != tracerLinings.end())
        tracer.restoreLining(kept->second);
    const int result = tracer.exec();
    // Kept however the tracer was left, so lining up is never done twice.
    if (ResponseTracerDialog::Lining l = tracer.lining(); !l.picture.isNull())
        tracerLinings[currentId] = std::move(l);
    // Cancelled, or accepted unchanged: the response keeps its points and phase.
    if (result != QDialog::Accepted || !tracer.edited)
        return;
    response = tracer.points();
    if (tracer.pictureLoaded) {
        loading = true;
        setMethodKey(MicProfile::methodKey(MicCalibrationMethod::Datasheet));
        sourceEdit->setText(tracer.pictureFileName);
        setDate(QDate::currentDate());
        loading = false;
    }
    markDirty();
    updatePreview();
}

} // namespace zv::app
