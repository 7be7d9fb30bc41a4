#pragma once

// How a level reads wherever the sound level screen, its report and the logs
// show one. Silence reads -300 dB in the meters and the logs, and no real
// signal lies at or below -150 dB: such a level is shown as "—", never as a
// number.

#include <QString>

namespace zv::app {

bool isShownLevel(double db);       // finite and above -150 dB
QString levelText(double db);       // one decimal in the locale; "—" when not shown
QString reportLevelText(double db); // the report's fixed notation, one decimal; "—" when not shown

} // namespace zv::app
