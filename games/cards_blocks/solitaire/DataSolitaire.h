#pragma once
// The table decor's art lists and preference key names. The decor fills it in; the models only pass
// it on to the card views.
class DataSolitaire {};
