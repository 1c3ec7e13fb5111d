/*
 * Hooks the shared click sound to the button's click event once, on Awake.
 */
#include "core/sound/ClickSFX.h"

#include "core/sound/SoundManager.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"

void ClickSFX::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warn("ClickSFX on '{}': no button on the object", gameObject()->name);
        return;
    }
    // The listener captures nothing, so it looks the manager up afresh at each click.
    button->onClick.AddListener([] {
        // Only an existing manager: a click never creates one.
        if (SoundManager::Instantiated() || engine::FindObjectOfType<SoundManager>())
            SoundManager::Instance()->PlaySoundButton();
    });
}
