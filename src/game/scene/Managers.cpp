/*
 * Creates the scene's service objects and sets the theme to loop on the music bus.
 */
#include "game/scene/Managers.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/services/AdsManager.h"

namespace dj {

void buildManagers(World& world, GameSession& session, ClipPtr theme) {
    world.createObject("DataManager").addComponent<DataManager>(session);
    world.createObject("EventManager").addComponent<EventManager>();
    world.createObject("AdsManager").addComponent<AdsManager>();

    SceneObject& music = world.createObject("Music");
    music.setTag("Music");
    auto& themeSource = music.addComponent<AudioSource>();
    // The pointer is moved, so `theme` must not be used below.
    themeSource.clip = std::move(theme);
    themeSource.loop = true;
    themeSource.bus = AudioBus::Music;
    // The music object's first child; its source gets no clip here.
    world.createObject("Effects", &music).addComponent<AudioSource>();
}

}  // namespace dj
