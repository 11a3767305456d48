#pragma once

namespace dj {

class World;
class SceneObject;

// The scene object of "GameScene" that carries NotificationManager, which
// schedules the reminder at every start of the scene.
SceneObject& buildNotificationManager(World& world);

}  // namespace dj
