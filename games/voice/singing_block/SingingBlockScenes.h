#pragma once
// The singing block's scene (LVL_DOREMI) and its road templates.
void RegisterSingingBlockScenes();
