#pragma once
// The authored live events, data/games/live_event/D_LiveOps.json: the currencies, and the events by
// key (the game runs key 0). Checked on load, each problem reported with the file and the field: an
// entry with a negative amount or price, an unknown currency, skin, avatar or frame, or an id its
// event already used (the first is kept) is left out. An unreadable file gives no events.
#include <map>
#include <memory>
#include <string>

#include "games/voice/live_event/D_LiveOps.h"

class D_Avatars;
class D_Frames;

using DictDataLiveOps = std::map<int, std::shared_ptr<D_LiveOps>>;

inline constexpr const char* kLiveOpsDataFile = "games/live_event/D_LiveOps.json";

// Avatar and frame ids are checked against these tables; absent ones are loaded from data/.
DictDataLiveOps LoadDictDataLiveOps(const std::string& file = kLiveOpsDataFile,
                                    const D_Avatars* avatars = nullptr, const D_Frames* frames = nullptr);
