/*
 * Builds the table of live events from JSON, reporting problems through the reader and leaving out
 * only the part that is wrong. Currencies are read first, because tasks, shop entries and the
 * display list name them by id and end up sharing the same currency objects. The record readers
 * return nothing to have their entry dropped; they get the lookup tables through a Context.
 * Repeated ids are removed once an event's lists are complete, and the finished event goes into
 * the map under its integer key.
 */
#include "games/voice/live_event/LiveOpsData.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <set>

#include "core/data/D_Avatars.h"
#include "core/data/D_Frames.h"
#include "engine/animation/AnimationFields.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"

namespace {
using Currencies = std::map<std::string, CurrencyRef>;

// Holds references only, so the currencies and both tables have to outlive it; LoadDictDataLiveOps
// keeps them in its own scope while the events are read.
struct Context {
    const Currencies& currencies;
    const D_Avatars& avatars;
    const D_Frames& frames;
};

// Names match exactly, lower case included. Nothing is returned for other text, and ReadLevel then
// keeps the icon's default shape.
std::optional<engine::SpriteShape> ParseShape(std::string_view name) {
    if (name == "circle") return engine::SpriteShape::Circle;
    if (name == "rounded") return engine::SpriteShape::RoundedRectangle;
    if (name == "rectangle") return engine::SpriteShape::Rectangle;
    return std::nullopt;
}

// A currency named by id: nullptr, reported, for none of the file's.
CurrencyRef ReadCurrency(engine::JsonReader& record, const Context& context) {
    // A missing field ends as an unmatched id too, since ReadCurrencies keeps no currency without
    // an id.
    const std::string id = record.String("typeCurrency", "");
    auto found = context.currencies.find(id);
    if (found != context.currencies.end()) return found->second;
    record.Report(fmt::format("field 'typeCurrency' names no currency of the file (\"{}\")", id));
    return nullptr;
}

// {"typeCurrency", "amount"}: the amount may not be negative.
bool ReadAmount(engine::JsonReader& record, const Context& context, CurrencyRef& currency, int& amount) {
    currency = ReadCurrency(record, context);
    amount = record.Int("amount", 0);
    if (amount < 0) record.Report(fmt::format("field 'amount' is negative ({})", amount));
    // Tested only after both fields were read, so a bad currency and a negative amount are both
    // reported in one load. An amount of 0 passes.
    return currency && amount >= 0;
}

// Returns an empty string when there is no usable id, and callers drop the record on that. The
// report here covers an id that is present but empty.
std::string RequiredId(engine::JsonReader& record, const char* field) {
    const std::string id = record.String(field, "");
    if (id.empty() && record.Has(field)) record.Report(fmt::format("field '{}' is empty", field));
    return id;
}

// A level is kept whatever its fields hold: this reader has no path that returns nothing, so list
// positions stay in step with the file's level records.
std::optional<InfoLevelLiveOps> ReadLevel(engine::JsonReader& record) {
    InfoLevelLiveOps level;
    level.map = record.String("map", "");
    engine::JsonReader icon = record.Child("iconMap");
    level.iconMap.sprite = icon.String("sprite", "");
    // A missing or unknown shape leaves the default circle in place.
    if (auto shape = icon.Enum<engine::SpriteShape>("shape", ParseShape)) level.iconMap.shape = *shape;
    level.iconMap.color = engine::animation_fields::ReadColor(icon, "color", level.iconMap.color);
    if (record.Has("infoColletibles"))
        level.infoColletibles = record.Records<InfoLiveOpsColletible>(
            "infoColletibles",
            [](engine::JsonReader& r) { return std::optional(InfoLiveOpsColletible{r.String("id", "")}); });
    return level;
}

// Needs an id and a valid reward; the count and the description keep the task's own defaults when
// absent.
std::optional<D_LiveOpsTask> ReadTask(engine::JsonReader& record, const Context& context) {
    D_LiveOpsTask task;
    task.idTask = RequiredId(record, "idTask");
    record.ReadOptional("numberToComplete", task.numberToComplete);
    record.ReadOptional("description", task.description);
    engine::JsonReader reward = record.Child("reward");
    const bool paid = ReadAmount(reward, context, task.reward.typeCurrency, task.reward.amount);
    for (const std::string& name : record.Texts("acceptedTags")) task.acceptedTags.push_back({name});
    // The decision waits until the fields have been read, so one load reports the problems of the
    // whole record and not just the first.
    if (task.idTask.empty() || !paid) return std::nullopt;
    return task;
}

// The reward type decides which one of typeSkin, rewardId and typeBuff is read; the other two keep
// their defaults. The price is read for each known type.
std::optional<InfoRewardLiveOps> ReadReward(engine::JsonReader& record, const Context& context) {
    using LiveOps::TypeReward;
    InfoRewardLiveOps reward;
    reward.id = RequiredId(record, "id");
    auto type = record.Enum<TypeReward>("typeReward", LiveOps::ParseTypeReward);
    // Without a type there is no telling which field to check, so reading stops here and the price
    // is not looked at.
    if (!type) return std::nullopt;
    reward.typeReward = *type;
    bool known = true;
    switch (reward.typeReward) {
        case TypeReward::SKIN:
            if (auto skin = record.Enum<TypeSkin>("typeSkin", ParseTypeSkin))
                reward.typeSkin = *skin;
            else
                known = false;
            break;
        case TypeReward::AVATAR:
        case TypeReward::AVATAR_BORDER: {
            // The default of -1 lies outside the valid range, so a missing id fails the check
            // below just like a wrong one.
            reward.rewardId = record.Int("rewardId", -1);
            const bool avatar = reward.typeReward == TypeReward::AVATAR;
            const int count = static_cast<int>(avatar ? context.avatars.arrDataAvatars.size()
                                                      : context.frames.arrDataFrames.size());
            // Ids are positions in the table: with 12 avatars, 0 to 11 pass and 12 is refused.
            known = reward.rewardId >= 0 && reward.rewardId < count;
            if (!known)
                record.Report(fmt::format("field 'rewardId' names no {} ({})", avatar ? "avatar" : "frame",
                                          reward.rewardId));
            break;
        }
        case TypeReward::BOOSTER:
            if (auto buff = record.Enum<TypeBuff>("typeBuff", ParseTypeBuff))
                reward.typeBuff = *buff;
            else
                known = false;
            break;
    }
    engine::JsonReader price = record.Child("price");
    const bool priced = ReadAmount(price, context, reward.price.typeCurrency, reward.price.amount);
    if (reward.id.empty() || !known || !priced) return std::nullopt;
    return reward;
}

// One key for two entries would make them one in the store: the first keeps it.
template <class T, class IdOf>
void DropRepeatedIds(std::vector<T>& entries, IdOf idOf, engine::JsonReader& reader, const char* field) {
    std::set<std::string> seen;
    std::erase_if(entries, [&](const T& entry) {
        // insert reports false in second when the id is already in the set. For the ids a, b, a
        // the first two stay and the third is removed.
        if (seen.insert(idOf(entry)).second) return false;
        reader.Report(fmt::format("{}: the id \"{}\" is used twice; the first is kept", field, idOf(entry)));
        return true;
    });
}

std::shared_ptr<D_LiveOps> ReadEvent(engine::JsonReader& reader, const Context& context) {
    auto event = std::make_shared<D_LiveOps>();
    event->id = RequiredId(reader, "id");
    // The event's id is part of the stored level, win and shop keys, so an event without one is
    // dropped whole before its lists are read.
    if (event->id.empty()) return nullptr;
    if (auto theme = reader.Enum<TypeTheme>("theme", ParseTypeTheme)) event->theme = *theme;
    for (const std::string& id : reader.Texts("arrCurrencyToDisplay")) {
        // An unknown currency costs only its place in the display list; the event itself stays.
        auto found = context.currencies.find(id);
        if (found != context.currencies.end())
            event->arrCurrencyToDisplay.push_back(found->second);
        else
            reader.Report(fmt::format("arrCurrencyToDisplay: no currency \"{}\"", id));
    }
    // Each date part is optional by itself: one that is absent keeps the value CustomDate starts
    // with.
    engine::JsonReader start = reader.Child("startDate");
    start.ReadOptional("hour", event->startDate.hour);
    start.ReadOptional("day", event->startDate.day);
    start.ReadOptional("month", event->startDate.month);
    start.ReadOptional("year", event->startDate.year);
    reader.ReadOptional("dayLast", event->dayLast);
    event->levels = reader.Records<InfoLevelLiveOps>("levels", ReadLevel);
    event->tasks =
        reader.Records<D_LiveOpsTask>("tasks", [&](engine::JsonReader& r) { return ReadTask(r, context); });
    event->rewards = reader.Records<InfoRewardLiveOps>(
        "rewards", [&](engine::JsonReader& r) { return ReadReward(r, context); });
    // Runs on the entries that survived reading, so a rejected one does not use up its id: if the
    // first "a" has a negative amount and the second is valid, the second is kept.
    DropRepeatedIds(
        event->tasks, [](const D_LiveOpsTask& t) { return t.idTask; }, reader, "tasks");
    DropRepeatedIds(
        event->rewards, [](const InfoRewardLiveOps& r) { return r.id; }, reader, "rewards");
    return event;
}

// Builds the id lookup used for the rest of the file. Each currency becomes one shared constant
// object, so tasks, prices and the display list point at the same instance.
Currencies ReadCurrencies(engine::JsonReader& reader) {
    Currencies currencies;
    const auto records = reader.Records<D_Lo_TypeCurrency>("currencies", [](engine::JsonReader& r) {
        D_Lo_TypeCurrency currency;
        currency.id = RequiredId(r, "id");
        r.ReadOptional("displayName", currency.displayName);
        r.ReadOptional("icon", currency.icon);
        return currency.id.empty() ? std::nullopt : std::optional(currency);
    });
    // emplace leaves an existing entry untouched and returns false in second, which is how the
    // first of two equal ids wins.
    for (const D_Lo_TypeCurrency& currency : records)
        if (!currencies.emplace(currency.id, std::make_shared<const D_Lo_TypeCurrency>(currency)).second)
            reader.Report(
                fmt::format("currencies: the id \"{}\" is used twice; the first is kept", currency.id));
    return currencies;
}

// The whole text must be a number that fits an int: "12" and "-3" are accepted, while "12a", " 1",
// "+1" and an empty or too large key give nothing.
std::optional<int> ParseKey(const std::string& text) {
    int key = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return key;
}
}  // namespace

DictDataLiveOps LoadDictDataLiveOps(const std::string& file, const D_Avatars* avatars,
                                    const D_Frames* frames) {
    DictDataLiveOps events;
    auto json = engine::LoadJson(file);
    if (!json) return events;
    // These own the tables loaded here. They sit at function scope because the raw pointers and
    // the Context go on using the tables until the last event is read.
    std::shared_ptr<D_Avatars> loadedAvatars;
    std::shared_ptr<D_Frames> loadedFrames;
    if (!avatars) avatars = (loadedAvatars = LoadDAvatars()).get();
    if (!frames) frames = (loadedFrames = LoadDFrames()).get();
    // Reports carry the bare file name: "games/live_event/D_LiveOps.json" becomes
    // "D_LiveOps.json". Without a slash, npos + 1 wraps to 0 and the whole name is used.
    const std::string name = file.substr(file.find_last_of('/') + 1);
    engine::JsonReader reader(*json, name);
    const Currencies currencies = ReadCurrencies(reader);
    const Context context{currencies, *avatars, *frames};
    const nlohmann::json* table = reader.Object("dictData");
    if (!table) return events;
    for (const auto& [keyText, value] : table->items()) {
        engine::JsonReader eventReader = reader.Nested(value, "dictData: " + keyText);
        const std::optional<int> key = ParseKey(keyText);
        if (!key) {
            eventReader.Report("the key is not an integer; the event is left out");
            continue;
        }
        if (!value.is_object()) {
            eventReader.Report("the event is not an object");
            continue;
        }
        // Keys that parse alike, such as "1" and "01", share one slot, and the event read later
        // stays.
        if (auto event = ReadEvent(eventReader, context)) events[*key] = std::move(event);
    }
    // Only reported: events under other keys are still returned.
    if (!events.contains(0)) reader.Report("dictData: no event 0; no event runs");
    return events;
}
