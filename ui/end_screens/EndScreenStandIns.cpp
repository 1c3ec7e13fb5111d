#include "ui/end_screens/EndScreenStandIns.h"

#include "ui/UISetting.h"

void OpenSettingStandIn(UISetting* setting) {
    if (setting) setting->Show(true, true);
}

void ResetEndScreenStandIns() {
    PopupRateGameStandIn::shownCount = 0;
    MrecStandIn::isVisible = false;
    MrecStandIn::requestCount = 0;
}
