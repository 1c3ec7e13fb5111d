#include "app/Presentation.h"

// Filled in once the UI toolkit is merged.
void Presentation::InstallUi() {}
void Presentation::FeedEvent(const SDL_Event*) {}
void RegisterPointerSteps() {}
