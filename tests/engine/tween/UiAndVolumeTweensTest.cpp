// The UI and volume helpers: each drives its component's value and dies with the component.
#include <gtest/gtest.h>

#include <functional>

#include "TweenTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/AudioTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using tween_test::TweenFixture;

namespace {

// Puts a table of tween helpers for image alpha and fill, anchored position and audio volume
// through the same schedule. Each row's start function takes an object, prepares the component,
// sets the first value, starts a one-second tween and returns a reader for the driven value. The
// loop compares the reader at half time and at the end, then starts the tween again and destroys
// the object midway. Rows share one runtime, so each has to bring the count of active tweens back
// to zero before the next.
struct ValueCase {
    const char* name;
    // Adds the component to the object, starts the tween on it and gives a reader of the value.
    std::function<std::function<float()>(GameObject*)> start;
    float half, end;
};

class UiAndVolumeTweens : public TweenFixture {};

TEST_F(UiAndVolumeTweens, EachHelperDrivesItsValueAndStopsWithItsComponent) {
    const ValueCase cases[] = {
        {"fade",
         [](GameObject* o) {
             auto* image = o->AddComponent<Image>();
             image->color.a = 1;
             DOFade(image, 0, 1.f);
             // The reader keeps a raw pointer to the component, so it may be called only while the
             // object lives.
             return std::function<float()>([image] { return image->color.a; });
         },
         0.5f, 0},
        {"fill",
         [](GameObject* o) {
             auto* image = o->AddComponent<Image>();
             image->fillAmount = 0;
             DOFillAmount(image, 1, 1.f);
             return std::function<float()>([image] { return image->fillAmount; });
         },
         0.5f, 1},
        {"anchor x",
         [](GameObject* o) {
             auto* rect = ui::GetRectTransform(o);
             rect->SetAnchoredPosition({0, 7});
             DOAnchorPosX(rect, 100, 1.f);
             return std::function<float()>([rect] { return rect->anchoredPosition().x; });
         },
         50, 100},
        {"anchor y",
         [](GameObject* o) {
             auto* rect = ui::GetRectTransform(o);
             rect->SetAnchoredPosition({7, 0});
             DOAnchorPosY(rect, -40, 1.f);
             return std::function<float()>([rect] { return rect->anchoredPosition().y; });
         },
         -20, -40},
        {"anchor both",
         [](GameObject* o) {
             auto* rect = ui::GetRectTransform(o);
             rect->SetAnchoredPosition({0, 0});
             DOAnchorPos(rect, {60, 60}, 1.f);
             // Adding the axes puts both into the one float a reader returns: 30 + 30 at half
             // time, 60 + 60 at the end.
             return std::function<float()>(
                 [rect] { return rect->anchoredPosition().x + rect->anchoredPosition().y; });
         },
         60, 120},
        {"volume",
         [](GameObject* o) {
             auto* source = o->AddComponent<AudioSource>();
             source->SetVolume(1);
             // Half way from 1 to 0.2 is 1 - 0.4 = 0.6.
             DOFade(source, 0.2f, 1.f);
             return std::function<float()>([source] { return source->volume(); });
         },
         0.6f, 0.2f},
    };
    for (const ValueCase& c : cases) {
        GameObject* object = ui::CreateUIObject(c.name);
        auto read = c.start(object);
        Frames(30);
        EXPECT_NEAR(read(), c.half, 1e-3f) << c.name;
        Frames(30);
        EXPECT_NEAR(read(), c.end, 1e-3f) << c.name;
        // The finished tween has been killed by now. The count covers the whole runtime, so one
        // left over here would also upset the later rows.
        EXPECT_EQ(Tweens::ActiveCount(), 0) << c.name;

        // Restarted and then destroyed halfway: the tween goes with its component.
        c.start(object);
        Frames(30);
        // Half of the new tween is still to run when its object goes, and the component it writes
        // to goes as well.
        Destroy(object);
        Frames(40);
        EXPECT_EQ(Tweens::ActiveCount(), 0) << c.name;
    }
}

}  // namespace
