/*
 * Builds each notification object by creating a game object, adding its components and filling in
 * the field its behaviour depends on.
 */
#include "services/notifications/NotificationObjects.h"

#include "platform/notifications/NotificationQueueManager.h"
#include "services/notifications/NotificationConsole.h"
#include "services/notifications/NotificationManager.h"

NotificationConsole* CreateNotificationConsole(engine::Transform* parent) {
    auto* object = engine::GameObject::Create("NotificationConsole", parent);
    // Added before the console, whose Awake looks for it on the same object.
    auto* manager = object->AddComponent<platform::NotificationQueueManager>();
    auto* console = object->AddComponent<NotificationConsole>();
    console->manager = manager;
    return console;
}

NotificationManager* CreateNotificationManager(engine::Transform* parent) {
    auto* object = engine::GameObject::Create("NotificationManager", parent);
    auto* manager = object->AddComponent<NotificationManager>();
    // Must be set before Start runs, which already draws a reminder from it; with null, an error
    // is logged and none is scheduled.
    manager->data = LoadDataNotification();
    return manager;
}
