#pragma once
// Vector, angle, random-pick and shuffle helpers. The shuffle is the game's own procedure (see Shuffle),
// which the draws of several games rely on; do not replace it with an unbiased one.
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

// An axis-aligned box: centre and half-extents.
struct Bounds {
    engine::Vector3 center;
    engine::Vector3 extents;
};

class TalmorExtensions {
public:
    // Whether the UI event system has the mouse pointer, or the first touch's finger, over a UI element:
    // a game asks it so that a press on a HUD button is not taken as a tap on its field.
    static bool IsPointerOverUIObject();

    // Each coordinate uniform within the box.
    static engine::Vector3 RandomPoint(const Bounds& bounds);
    // A direction in the horizontal X-Z plane: (cos a, 0, sin a), angle in degrees.
    static engine::Vector3 GetVectorFromAngle(float angle);
    // The X-Z angle of a direction in degrees, in [0, 360); 0 for a (near) zero vector.
    static float GetAngleFromVector(engine::Vector3 dir);

    static engine::Vector3 Set(engine::Vector3 vector3, std::optional<float> x = std::nullopt,
                               std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
    static engine::Vector2 Set(engine::Vector2 vector2, std::optional<float> x = std::nullopt,
                               std::optional<float> y = std::nullopt);
    static engine::Vector3 Move(engine::Vector3 vector3, engine::Vector3 direction) {
        return vector3 + direction;
    }
    static engine::Vector2 ToVectorXZ(engine::Vector3 vector3) { return {vector3.x, vector3.z}; }
    static engine::Vector3 ToVectorXZ(engine::Vector2 vector2) { return {vector2.x, 0, vector2.y}; }
    // Whether two rotations are within `acceptableRange` of each other (1 - |dot| below it).
    static bool Approximately(engine::Quaternion quatA, engine::Quaternion value, float acceptableRange);

    // A uniformly random element; nothing (logged) from an empty deck.
    template <class Deck>
    static auto GetRandom(const Deck& deck) -> std::optional<std::decay_t<decltype(deck[0])>> {
        if (std::size(deck) == 0) {
            engine::Log::Error("TalmorExtensions.GetRandom: the deck is empty");
            return std::nullopt;
        }
        return deck[engine::Random::Range(0, static_cast<int>(std::size(deck)))];
    }

    // Takes a uniformly random element out. With retainOrder the later elements move up; without it
    // the last element takes the freed place. Nothing (logged) from an empty deck.
    template <class T>
    static std::optional<T> GetRandomAndRemove(std::vector<T>& deck, bool retainOrder) {
        if (deck.empty()) {
            engine::Log::Error("TalmorExtensions.GetRandomAndRemove: the deck is empty");
            return std::nullopt;
        }
        int index = engine::Random::Range(0, static_cast<int>(deck.size()));
        T picked = std::move(deck[index]);
        if (retainOrder) {
            deck.erase(deck.begin() + index);
        } else {
            deck[index] = std::move(deck.back());
            deck.pop_back();
        }
        return picked;
    }

    // In place: for each position i in order, swap with a position drawn from the WHOLE range.
    // (Not Fisher-Yates: callers' draws depend on this exact procedure.)
    template <class Deck>
    static void Shuffle(Deck& deck) {
        int count = static_cast<int>(std::size(deck));
        for (int i = 0; i < count; ++i) {
            int j = engine::Random::Range(0, count);
            std::swap(deck[i], deck[j]);
        }
    }
};

class ShuffleList {
public:
    // In place, unbiased: Fisher-Yates from the end.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int count = static_cast<int>(list.size());
        if (count < 2) return;
        for (int m = count; m >= 2; --m) {
            int k = engine::Random::Range(0, m);
            std::swap(list[k], list[m - 1]);
        }
    }
};
