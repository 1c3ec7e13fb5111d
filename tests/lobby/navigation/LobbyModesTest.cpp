// The registry of lobby modes: the list is always there, the others only once registered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "lobby/navigation/LobbyModes.h"

namespace {

// Checks a static registry keyed by menu through its register, look-up and unregister calls. The
// registry outlives a single test, so the fixture empties it on both sides of each one. Log lines
// are collected as well, so that a refused registration can be read back.
class LobbyModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        LobbyModes::Clear();
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture is destroyed.
        engine::Log::SetSink(nullptr);
        LobbyModes::Clear();
    }
    std::vector<std::string> logs;
};

TEST_F(LobbyModesTest, OnlyTheListIsAvailableUntilAModeRegisters) {
    EXPECT_TRUE(LobbyModes::IsAvailable(TypeMenu::LIST_LEVEL));
    EXPECT_FALSE(LobbyModes::IsAvailable(TypeMenu::HOME_DECOR));
    EXPECT_FALSE(LobbyModes::IsAvailable(TypeMenu::BLIND_BAG));
    EXPECT_EQ(LobbyModes::Hooks(TypeMenu::HOME_DECOR), nullptr);

    // Empty hooks are enough: being available depends on being registered, not on which hooks are
    // set.
    LobbyModes::Register(TypeMenu::BLIND_BAG, {});
    EXPECT_TRUE(LobbyModes::IsAvailable(TypeMenu::BLIND_BAG));
    EXPECT_FALSE(LobbyModes::IsAvailable(TypeMenu::HOME_DECOR));
    LobbyModes::Unregister(TypeMenu::BLIND_BAG);
    EXPECT_FALSE(LobbyModes::IsAvailable(TypeMenu::BLIND_BAG));
}

TEST_F(LobbyModesTest, RegisteringAgainReplacesTheHooks) {
    LobbyModeHooks first, second;
    first.price = [] { return 10; };
    second.price = [] { return 20; };
    LobbyModes::Register(TypeMenu::BLIND_BAG, first);
    LobbyModes::Register(TypeMenu::BLIND_BAG, second);
    EXPECT_EQ(LobbyModes::Hooks(TypeMenu::BLIND_BAG)->price(), 20);
}

TEST_F(LobbyModesTest, TheListCannotBeRegistered) {
    LobbyModes::Register(TypeMenu::LIST_LEVEL, {});
    // The list is available yet has no hooks, so an available mode does not promise a non-null
    // pointer here.
    EXPECT_EQ(LobbyModes::Hooks(TypeMenu::LIST_LEVEL), nullptr);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("cannot be registered"), std::string::npos);

    // A menu number forced in by a cast must stay unavailable even after a register call.
    LobbyModes::Register(static_cast<TypeMenu>(7), {});
    EXPECT_FALSE(LobbyModes::IsAvailable(static_cast<TypeMenu>(7)));
}

}  // namespace
