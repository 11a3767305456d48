/*
 * Creates one object, attaches NotificationManager to it and returns it for the caller to refer
 * to.
 */
#include "game/scene/NotificationManagerObject.h"

#include "engine/scene/World.h"
#include "game/services/NotificationManager.h"

namespace dj {

SceneObject& buildNotificationManager(World& world) {
    SceneObject& object = world.createObject("NotificationManager");
    object.addComponent<NotificationManager>();
    return object;
}

}  // namespace dj
