#pragma once
// The sugar-candy needle game's scene, under its LEVEL_NAME member, and the candy and trace-dot
// templates it makes.
void RegisterCandySquidScenes();
