// The store's behaviour through the Prefs facade, the same for every back end.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/util/TestSupport.h"

namespace engine {
namespace {

// Holds a factory and not a store, so each test starts on a new back end. The directory passed in
// is that test's own; the memory store ignores it.
struct BackendCase {
    std::string name;
    std::function<std::unique_ptr<PrefsBackend>(const std::string& dir)> make;
    // GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
    // struct.
    friend void PrintTo(const BackendCase& backend, std::ostream* out) { *out << backend.name; }
};

class PrefsTest : public ::testing::TestWithParam<BackendCase> {
protected:
    // Prefs is reached through static calls, so the store put in here is shared by the whole
    // process.
    void SetUp() override { Prefs::Use(GetParam().make(dir.Path())); }
    // Runs before dir is destroyed, so the database is no longer the current store when its
    // directory goes.
    void TearDown() override { Prefs::Use(MakeMemoryPrefs()); }
    testing::TempDir dir;
};

// Each default differs from the stored value, so a silent conversion, such as 250 read as 250.0 or
// "12" read as 12, would show.
TEST_P(PrefsTest, AKeyStoredAsAnotherTypeReadsAsTheDefault) {
    Prefs::SetInt("coins", 250);
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetString("name", "12");  // text that looks like a number is still a string

    EXPECT_EQ(Prefs::GetFloat("coins", -1.f), -1.f);
    EXPECT_EQ(Prefs::GetString("coins", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("volume", -1), -1);
    EXPECT_EQ(Prefs::GetString("volume", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("name", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("name", -1.f), -1.f);

    // Reading with the wrong type must not have changed or removed what was stored.
    EXPECT_EQ(Prefs::GetInt("coins", -1), 250);
    EXPECT_EQ(Prefs::GetFloat("volume", -1.f), 0.75f);
    EXPECT_EQ(Prefs::GetString("name", "none"), "12");
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
}

TEST_P(PrefsTest, SettingAnotherTypeReplacesTheValue) {
    Prefs::SetInt("level", 3);
    Prefs::SetString("level", "three");
    // A key holds one value of one type: after the string is set, the earlier 3 must not be
    // reachable as an int.
    EXPECT_EQ(Prefs::GetInt("level", -1), -1);
    EXPECT_EQ(Prefs::GetString("level"), "three");
}

TEST_P(PrefsTest, FloatsRoundTripBitForBit) {
    // These are values that a careless text conversion loses: the sign of zero, fractions with no
    // exact decimal form, the smallest and largest magnitudes, the neighbour of 1, and the
    // infinities.
    const float values[] = {0.1f,
                            1.f / 3.f,
                            -0.f,
                            3.14159274f,
                            16777216.f,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            FLT_MAX,
                            -FLT_MAX,
                            std::nextafter(1.f, 2.f),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float value : values) {
        Prefs::SetFloat("f", value);
        // Bits are compared because -0.f == 0.f would hide a lost sign. The default of 42 is not
        // among the values, so a failed read cannot pass.
        EXPECT_EQ(std::bit_cast<uint32_t>(Prefs::GetFloat("f", 42.f)), std::bit_cast<uint32_t>(value))
            << value;
    }
    Prefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    // NaN is unequal to itself and its exact bits are not checked here, only that it comes back as
    // some NaN.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("f", 42.f)));
}

TEST_P(PrefsTest, IntsAndStringsRoundTrip) {
    // Covers both ends of the int range; 42 is again a default that none of the values equals.
    for (int value : {0, -1, 1, INT_MIN, INT_MAX}) {
        Prefs::SetInt("i", value);
        EXPECT_EQ(Prefs::GetInt("i", 42), value);
    }
    // The empty string must count as a stored value and not as missing. The quote and the SQL text
    // must be kept as plain data, and the embedded NUL must not cut the string short, hence its
    // explicit length of 10.
    const std::string strings[] = {"",
                                   "plain",
                                   "unicode \xC3\xA9\xE2\x9C\x93",
                                   std::string("nul\0inside", 10),
                                   "'); DROP TABLE prefs; --",
                                   std::string(100000, 'x')};
    for (const std::string& value : strings) {
        Prefs::SetString("s", value);
        EXPECT_EQ(Prefs::GetString("s", "default"), value);
    }
    // Keys are data too.
    Prefs::SetInt("key with ' quote", 1);
    Prefs::SetInt(std::string("k\0ey", 4), 2);
    EXPECT_EQ(Prefs::GetInt("key with ' quote"), 1);
    EXPECT_EQ(Prefs::GetInt(std::string("k\0ey", 4)), 2);
    // If keys were cut at the NUL, the four-byte key above would have been stored as "k".
    EXPECT_FALSE(Prefs::HasKey("k"));
}

TEST_P(PrefsTest, DeleteKeyRemovesOnlyThatKey) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "two");
    Prefs::DeleteKey("a");
    // Deleting a key that does not exist must leave the rest alone.
    Prefs::DeleteKey("never-set");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", -1), -1);
    EXPECT_TRUE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetString("b"), "two");
}

TEST_P(PrefsTest, DeleteAllRemovesEverythingAndTheStoreStaysUsable) {
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.f);
    Prefs::SetString("c", "3");
    Prefs::DeleteAll();
    int remaining = 0;
    // Counting through the back end also catches an entry left under a key this test does not
    // name.
    Prefs::Backend().ForEach([&](const std::string&, PrefType, const std::string&) { ++remaining; });
    EXPECT_EQ(remaining, 0);
    EXPECT_FALSE(Prefs::HasKey("a"));
    // The store must accept new values right after being emptied, without being opened again.
    Prefs::SetInt("a", 5);
    EXPECT_EQ(Prefs::GetInt("a"), 5);
}

TEST_P(PrefsTest, ForEachListsEveryKeyWithItsType) {
    Prefs::SetInt("i", 1);
    Prefs::SetFloat("f", 0.5f);
    Prefs::SetString("s", "x");
    // Collected into a map, so the test does not depend on the order in which keys are visited.
    std::map<std::string, std::pair<PrefType, std::string>> seen;
    Prefs::Backend().ForEach([&](const std::string& key, PrefType type, const std::string& raw) {
        seen[key] = {type, raw};
    });
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen["i"], std::make_pair(PrefType::Int, std::string("1")));
    // Only the type is checked for the float, which leaves its raw text form open; ints and
    // strings must come back as the exact text.
    EXPECT_EQ(seen["f"].first, PrefType::Float);
    EXPECT_EQ(seen["s"], std::make_pair(PrefType::String, std::string("x")));
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsTest,
                         ::testing::Values(BackendCase{"Memory",
                                                       [](const std::string&) { return MakeMemoryPrefs(); }},
                                           BackendCase{"Sqlite",
                                                       [](const std::string& dir) {
                                                           return MakeSqlitePrefs(dir + "/prefs.sqlite3");
                                                       }}),
                         [](const ::testing::TestParamInfo<BackendCase>& info) { return info.param.name; });

// Uses no fixture, so nothing here chooses a store before the first SetInt.
TEST(PrefsDefaultStoreTest, WorksWithoutSetupAndUseOfNothingMeansMemory) {
    Prefs::SetInt("fresh", 9);
    EXPECT_EQ(Prefs::GetInt("fresh"), 9);
    // A null back end is replaced by a new memory store, so the earlier key is gone and later
    // calls still work.
    Prefs::Use(nullptr);
    EXPECT_FALSE(Prefs::HasKey("fresh"));
    Prefs::SetString("after", "ok");
    EXPECT_EQ(Prefs::GetString("after"), "ok");
    // Needs only to return normally on a store that has no file behind it.
    Prefs::Save();
}

}  // namespace
}  // namespace engine
