#pragma once
// A scene object that shows or hides with a state model: visible exactly in the states listed on it.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "games/cards_blocks/solitaire/Reactive.h"

template <class T>
class StateReactor : public engine::Behaviour {
public:
    std::vector<T> _visibleInStates;

    bool IsVisible(const T& state) const {
        return std::find(_visibleInStates.begin(), _visibleInStates.end(), state) != _visibleInStates.end();
    }

    void Start() override {
        if (StateModel<T>* model = Model())
            subscription_ =
                model->State.Subscribe([this](const T& state) { SetVisibility(IsVisible(state)); });
    }
    // The subscription ends with the scene object.
    void OnDestroy() override { subscription_.Dispose(); }

protected:
    virtual StateModel<T>* Model() = 0;
    virtual void SetVisibility(bool isVisible) = 0;

private:
    Disposable subscription_;
};
