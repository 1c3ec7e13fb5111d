#pragma once
// The solitaire's HUD over the table: the background, the match timer, the hint badge, the tutorial
// and decor panels, the blind-bag notice, the win's firework background and statistics panel, and the
// buttons that hand the player over to the core's normal-mode HUD and back.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ButtonToggleManager;
class UIHighscoreSoli;

class SolitaireUIOut : public engine::Behaviour {
public:
    static constexpr const char* kTimerFormat = "{0:02}:{1:02}";

    engine::Ref<engine::Button> btnNewGame, btnContinue, btnHome;
    engine::Ref<engine::Button> btnDecor, btnCloseDecor;
    engine::Ref<engine::Button> btnTut, btnCloseTut, btnCloseTutAll;
    // Drawn in the table's world behind the cards (a screen image would cover them); while its picture
    // is missing it shows as the authored colour of its index.
    engine::Ref<engine::SpriteRenderer> imgBG;
    std::vector<engine::Color> bgColors;
    engine::Ref<engine::GameObject> objTutUI;
    engine::Ref<ButtonToggleManager> shopManager;
    engine::Ref<UIHighscoreSoli> uIHighscoreSoli;
    engine::Ref<engine::GameObject> objBGFirework;
    engine::Ref<engine::Text> txtNumHint;
    engine::Ref<engine::GameObject> objVidMoreHint;
    engine::Ref<engine::GameObject> objNumHint;
    engine::Ref<engine::GameObject> objNotiBlindBag;
    engine::Ref<engine::Text> timerText;
    float elapsedTime = 0;  // seconds begun since the timer started: a match won 12.3 s in counts 13

    void Awake() override;
    void Start() override;

    void ChangeBG(int index);
    void StartTimer();
    void StopTimer();
    void ResetTimer();
    bool IsTimerRunning() const { return timer_.IsRunning(); }
    // Whole minutes (unbounded) and seconds, each at least two digits: 65 -> "01:05", 6000 -> "100:00".
    static std::string ChangeTimer(float value);

    void OnClickBtnTut();
    void OnClickBtnCloseTut();
    bool IsTutorialOpen() const;
    void OnClickBtnDecor();
    void OnClickBtnCloseDecor();
    void ShowUIDecor(bool isShow);
    void OnClickBtnNewGame();
    void OnClickBtnHome();
    void ShowUIInGameNormal(bool isShow);

private:
    engine::Routine RunTimer();
    engine::Routine CloseDecorAfterItsStart();
    engine::RoutineHandle timer_;
};
