#include "app/Presentation.h"

bool Presentation::Init(bool headless) {
    headless_ = headless;
    return true;
}
bool Presentation::PumpEvents() { return true; }
double Presentation::WaitForNextFrame() { return 1.0 / 60.0; }
void Presentation::Shutdown() {}
