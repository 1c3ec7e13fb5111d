#pragma once
// Shared timed waits, cached by length rounded to hundredths, so timed steps allocate no new waits.
//     auto& wait = Yielders::Get(0.5f);
//     co_await wait;
#include "engine/core/Routine.h"

class Yielders {
public:
    // The cached wait for `seconds` rounded to 2 decimals (half to even): 0.125 and 0.12 share one.
    static const engine::WaitForSeconds& Get(float seconds);
    static const engine::WaitForEndOfFrame& EndOfFrame();
    static size_t CachedCount();
};
