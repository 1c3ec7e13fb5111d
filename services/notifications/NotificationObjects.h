#pragma once
// The notification objects a scene holds (the master scene places both): the console with its queue
// manager, and the come-back reminder manager with its authored text sets.
#include "engine/core/GameObject.h"

class NotificationConsole;
class NotificationManager;

NotificationConsole* CreateNotificationConsole(engine::Transform* parent = nullptr);
NotificationManager* CreateNotificationManager(engine::Transform* parent = nullptr);
