#pragma once
// The chapters' pictures for the chapter list and the new-chapter screen, drawn by code under the
// names the chapter files give ("decor_ch0_icon" ...): each room its colours and one thing of its own,
// so that no chapter shows as a plain square.
namespace ChapterIcons {

// Registers the pictures once (again after the drawn sprites were reset).
void Register();

}  // namespace ChapterIcons
