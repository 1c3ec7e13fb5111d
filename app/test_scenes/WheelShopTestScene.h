#pragma once
// "WheelShopTest": a test-only host for the framework's gold economy screens: the lucky wheel, the skin
// shop with a character of shapes that wears what the shop picks, and a ticket-or-video pair that pays
// gold, over a gold and ticket balance. Script steps "set_gold N" and "set_tickets N" set the balances.
// Players never see it.
inline constexpr const char* kWheelShopTestSceneKey = "WheelShopTest";
void RegisterWheelShopTestScene();
