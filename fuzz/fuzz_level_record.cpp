// The stored level-progress record: any text a damaged save holds gives a usable record.
#include "core/player_data/TalmorDataLevel.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchDir();
    auto record = TalmorDataLevel::FromJsonText(std::string(reinterpret_cast<const char*>(data), size));
    if (!record) __builtin_trap();
    return 0;
}
