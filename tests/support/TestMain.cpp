// The entry of every test executable: each test case runs in a sandbox of its own, so the cases pass
// in any order and in one process (CI runs each executable once more, shuffled).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "support/Sandbox.h"

namespace {

class SandboxPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        sandbox_ = std::make_unique<test_support::Sandbox>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { sandbox_.reset(); }
    std::unique_ptr<test_support::Sandbox> sandbox_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SandboxPerTest);
    return RUN_ALL_TESTS();
}
