#include "devscenes/GalleryScene.h"

#include "devscenes/GalleryUi.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"

namespace dj {

namespace {

SpriteRenderer& sprite(World& world, const char* name, const char* art, Vec2 position, Vec2 size, int order,
                       Color color = {}) {
    SceneObject& object = world.createObject(name);
    object.setPosition(position);
    auto& s = object.addComponent<SpriteRenderer>();
    s.sprite = art;
    s.size = size;
    s.sortingOrder = order;
    s.color = color;
    return s;
}

// Three tiles overlapping left to right, made in an order unlike their sorting
// order: the middle one must cover both neighbours, the right one the left one.
void sortingRow(World& world) {
    sprite(world, "Tile Right", "gallery/blob", {-0.9f, 3.3f}, {1.7f, 1.7f}, 1, Color::rgb(0x4f8cff));
    sprite(world, "Tile Middle", "gallery/blob", {-2.0f, 3.0f}, {1.7f, 1.7f}, 2, Color::rgb(0x54d17a));
    sprite(world, "Tile Left", "gallery/blob", {-3.1f, 3.3f}, {1.7f, 1.7f}, 0, Color::rgb(0xff6b6b));
}

// A critter bobbing on a platform: its Animator's looping state has keys of a
// squash and a hop.
void critters(World& world) {
    sprite(world, "Platform", "gallery/platform", {2.0f, 2.1f}, {3.6f, 0.72f}, 0);
    SpriteRenderer& hopper = sprite(world, "Critter", "gallery/critter", {1.2f, 3.2f}, {1.5f, 1.5f}, 3);
    LookTimeline idle;
    idle.keys = {{0.0f, {{0.0f, 0.0f}, {1.12f, 0.86f}, 0.0f, 1.0f}, Ease::OutQuad},
                 {0.3f, {{0.0f, 0.45f}, {0.94f, 1.08f}, 0.0f, 1.0f}, Ease::InQuad},
                 {0.6f, {{0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, 1.0f}, Ease::InOutSine},
                 {1.2f, {{0.0f, 0.0f}, {1.12f, 0.86f}, 0.0f, 1.0f}, Ease::Linear}};
    hopper.sceneObject().addComponent<Animator>().addState({"Idle", 0.0f, true, "", {{"", idle}}});

    SpriteRenderer& mirrored = sprite(world, "Critter Mirrored", "gallery/critter", {2.8f, 3.2f},
                                      {1.5f, 1.5f}, 3, Color::rgb(0xffd6e8));
    mirrored.flipX = true;

    SpriteRenderer& star = sprite(world, "Star", "gallery/star", {3.3f, 5.0f}, {1.1f, 1.1f}, 4);
    star.sceneObject().setRotation(15.0f);
}

void buildGallery(World& world) {
    SceneObject& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<Camera>();
    camera.orthographicSize = 8.0f;
    camera.background = Color::rgb(0x2b2d6e);

    // The sky covers a portrait view; wider windows show the camera's colour beside it.
    sprite(world, "Sky", "gallery/sky", {0.0f, 0.0f}, {9.4f, 16.2f}, -100);
    sortingRow(world);
    critters(world);

    SceneObject& title = world.createObject("World Text");
    title.setPosition({-1.2f, 5.3f});
    auto& text = title.addComponent<TextMesh>();
    text.text = "World text";
    text.characterSize = 0.7f;
    text.color = Color::rgb(0xfff3d6);
    text.sortingOrder = 5;

    buildGalleryUi(world);
}

}  // namespace

void registerGalleryScene(World& world) {
    world.registerScene("Gallery", buildGallery);
}

}  // namespace dj
