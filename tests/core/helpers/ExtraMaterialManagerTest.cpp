// Shared tinted copies of materials: one per base name and colour or texture, never the base itself.
#include <gtest/gtest.h>

#include "core/helpers/ExtraMaterialManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace {
// Checks that a tinted copy is shared by every request with the same base name, property and tint,
// and that copies live no longer than the manager holding them. Both tests begin with a reset
// runtime and no templates, so there is no manager until Instance() makes one without a template.
// Copies are compared by pointer, since equal contents alone would not prove sharing.
class ExtraMaterialManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Templates::Clear();
    }
    void TearDown() override { engine::Runtime::Reset(); }
};
}  // namespace

TEST_F(ExtraMaterialManagerTest, EqualTintsShareOneCopy) {
    EXPECT_FALSE(ExtraMaterialManager::HaveInstance());
    ExtraMaterialManager* cache = ExtraMaterialManager::Instance();
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(ExtraMaterialManager::HaveInstance());

    Material ring("Ring");
    ring.SetColor("_BaseColor", engine::Color::white());
    Material* red = cache->GetColorMat(ring, engine::Color::red(), "_BaseColor");
    EXPECT_EQ(cache->GetColorMat(ring, engine::Color::red(), "_BaseColor"), red);
    Material* blue = cache->GetColorMat(ring, engine::Color::blue(), "_BaseColor");
    EXPECT_NE(blue, red);
    EXPECT_EQ(red->colors["_BaseColor"], engine::Color::red());
    EXPECT_EQ(red->name, "Ring");
    // The tint goes into the copy only; writing it to the base would recolour every other user of
    // that material.
    EXPECT_EQ(ring.colors["_BaseColor"], engine::Color::white()) << "the shared base stays untouched";

    Material otherRing("Ring");  // same name: the same inner map
    // otherRing never had a _BaseColor set, yet it gets the copy made from ring, because the
    // lookup goes by name and not by object.
    EXPECT_EQ(cache->GetColorMat(otherRing, engine::Color::red(), "_BaseColor"), red);

    Material piece("Piece");
    Material* textured = cache->GetTextureMat(piece, "break_3", "_MainTex");
    EXPECT_EQ(cache->GetTextureMat(piece, "break_3", "_MainTex"), textured);
    EXPECT_EQ(textured->textures["_MainTex"], "break_3");
}

TEST_F(ExtraMaterialManagerTest, CacheDiesWithItsObjectAndComesBackEmpty) {
    auto* sceneRoot = engine::GameObject::Create("AnimalSoundRoot");
    ExtraMaterialManager* cache = ExtraMaterialManager::Instance();
    // Under the scene root the manager is destroyed along with it.
    cache->transform()->SetParent(sceneRoot->transform());
    Material ring("Ring");
    // A Ref reports that its material is gone, which a raw pointer could not do after the destroy.
    engine::Ref<Material> red(cache->GetColorMat(ring, engine::Color::red(), "_BaseColor"));
    engine::Destroy(sceneRoot);
    engine::Runtime::StepFrames(1);
    EXPECT_FALSE(ExtraMaterialManager::HaveInstance());
    EXPECT_FALSE(red) << "its copies went with it";
    ExtraMaterialManager* fresh = ExtraMaterialManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->GetColorMat(ring, engine::Color::red(), "_BaseColor"), nullptr);
}
