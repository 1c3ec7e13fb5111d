#pragma once
// The block puzzle's window templates, registered under the screen stack's template folder: the
// tutorial hand "Help-Classic", the level-start goal banner "Target-Level" and the gameplay window
// "GamePlay". Registering again replaces them.
void RegisterBlockPuzzleWindows();
