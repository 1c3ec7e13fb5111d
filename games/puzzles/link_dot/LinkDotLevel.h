#pragma once
// A Link-Dot level on screen: its root counts the dots not yet connected, and each dot knows its kind,
// the look of a line started at it and whether it is connected.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"

// Two dots are partners when their kinds are equal.
enum class TypeDot { NONE = -1, DOT_1 = 0, DOT_2 = 1, DOT_3 = 2, DOT_4 = 3, DOT_5 = 4, DOT_6 = 5 };

// A dot's picture drawn as a shape: a circle, or a polygon around the dot's centre.
struct DotIcon {
    engine::SpriteShape shape = engine::SpriteShape::Circle;
    std::vector<engine::Vector2> points{};  // Polygon
    engine::Color color = engine::Color::white();
    float size = 0.8f;  // Circle: the diameter
};

struct LinkDotModel {
    TypeDot typeDot = TypeDot::NONE;
    DotIcon IconDot;
    DotIcon iconDone;
    std::string TextureLink;  // the picture along a line (drawn in its colour when missing)
    engine::Color ColorLink = engine::Color::white();
};

// The authored table of dot kinds.
class DataLinkDot {
public:
    std::vector<LinkDotModel> _listLinkDot;
    // The first model of that kind, or null.
    const LinkDotModel* GetLinkDot(TypeDot typeDot) const;
};

class DotElement : public engine::Behaviour {
public:
    TypeDot _typeDot = TypeDot::NONE;
    const DataLinkDot* _dataLinkDot = nullptr;
    engine::Ref<engine::SpriteRenderer> _iconDot;
    engine::Ref<engine::TweenAnimation> doScaleIcon;
    engine::Color ColorLink = engine::Color::white();
    std::string TextureLink;

    TypeDot typeDot() const { return _typeDot; }
    bool IsDone() const { return _isDone; }
    // Each setting to true counts one dot connected on the level.
    void SetIsDone(bool value);
    // The icon becomes the kind's done icon and stops pulsing.
    void ChangeIconFun();
    // Takes the look of its kind from the table.
    void InitDot();
    void Start() override { InitDot(); }

private:
    bool _isDone = false;
};

// The root of a level template.
class LevelLinkDotController : public engine::Behaviour {
public:
    static inline engine::Ref<LevelLinkDotController> Ins;

    std::string _texture;  // handed to the drawing manager, which reads nothing of it
    int _numDot = 0;       // dots not yet connected

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // One dot connected; none left wins the level.
    void MinusDot();
};

void ApplyDotIcon(engine::SpriteRenderer& renderer, const DotIcon& icon);
