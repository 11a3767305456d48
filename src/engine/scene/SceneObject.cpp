/*
 * Implements a node of the scene tree: its links, its active state and its transform. Only local
 * values are stored; world values are worked out on each call by following the parents. Changes to
 * state, tag, name or parent are reported to the World, and transform changes take a new version
 * number from it.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace dj {

const detail::AnchorPtr& detail::anchorOf(const SceneObject* object) {
    return object->anchor();
}
const detail::AnchorPtr& detail::anchorOf(const Component* component) {
    return component->anchor();
}

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), anchor_(std::make_shared<detail::Anchor>()) {
    anchor_->target = this;
    localVersion_ = world_.nextTransformVersion();
}

SceneObject::~SceneObject() {
    // Handles share the anchor and may outlive the object; clearing the target makes them read as
    // empty.
    anchor_->target = nullptr;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes, since the World is told the earlier state. It is called even
    // if an inactive parent keeps the object inactive either way.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    world_.activeChanged(*this, was);
}

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string before = std::move(tag_);
    tag_ = std::move(tag);
    world_.tagChanged(*this, before);
}

void SceneObject::setName(std::string name) {
    name_ = std::move(name);
    world_.hierarchyChanged();
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Moves the object to the end of the new parent's children, or makes it a root for null. Without
// keepWorldPosition the local values stay, so the object shifts with its new parent.
void SceneObject::setParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so making an object its own parent is refused too.
    for (const SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // These follow parent_, so they must be read before the links change.
    const Vec2 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();
    const bool was = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    world_.hierarchyChanged();
    if (keepWorldPosition) {
        // World scale 2 under a parent of scale 4 becomes local 0.5. A parent scale of zero cannot
        // be divided out, so the world scale is kept as it is.
        const Vec2 parentScale = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y};
        localRotation_ = worldRot - (parent_ ? parent_->rotation() : 0.0f);
        localPosition_ = parent_ ? parent_->worldToLocal(worldPos) : worldPos;
    }
    // Needed even when the local values stayed the same, because the chain above is different now.
    onTransformChanged();
    if (was != activeInHierarchy()) world_.activeChanged(*this, was);
}

void SceneObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The index counts the siblings without this object: moving A to 1 in A, B, C gives B, A, C.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

int SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::setLocalPosition(Vec2 p) {
    localPosition_ = p;
    onTransformChanged();
}
void SceneObject::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    onTransformChanged();
}
void SceneObject::setLocalScale(Vec2 s) {
    localScale_ = s;
    onTransformChanged();
}

// Each level scales, then rotates, then shifts, from this object up to the root. Point (1, 0) at
// scale 2, rotation 180 and position (3, 0) becomes (1, 0).
Vec2 SceneObject::localToWorld(Vec2 local) const {
    Vec2 p = local;
    for (const SceneObject* o = this; o; o = o->parent_)
        p = o->localPosition_ + rotated(scaled(p, o->localScale_), o->localRotation_);
    return p;
}

// Undoes localToWorld from the root down, with shift, rotation and scale in reverse order. An axis
// of scale zero has no inverse and gives 0.
Vec2 SceneObject::worldToLocal(Vec2 worldPoint) const {
    const Vec2 parentLocal = parent_ ? parent_->worldToLocal(worldPoint) : worldPoint;
    const Vec2 unrotated = rotated(parentLocal - localPosition_, -localRotation_);
    return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0.0f,
            localScale_.y != 0 ? unrotated.y / localScale_.y : 0.0f};
}

Vec2 SceneObject::position() const {
    return parent_ ? parent_->localToWorld(localPosition_) : localPosition_;
}

void SceneObject::setPosition(Vec2 p) {
    setLocalPosition(parent_ ? parent_->worldToLocal(p) : p);
}

// A plain sum that is not wrapped: 270 under 180 gives 450.
float SceneObject::rotation() const {
    float r = 0.0f;
    for (const SceneObject* o = this; o; o = o->parent_) r += o->localRotation_;
    return r;
}

void SceneObject::setRotation(float degrees) {
    setLocalRotation(degrees - (parent_ ? parent_->rotation() : 0.0f));
}

// Multiplies per axis and ignores rotation between the levels.
Vec2 SceneObject::lossyScale() const {
    Vec2 s{1, 1};
    for (const SceneObject* o = this; o; o = o->parent_) s = scaled(s, o->localScale_);
    return s;
}

// The newest version along the chain, so moving a parent shows in its descendants without visiting
// them.
unsigned SceneObject::transformVersion() const {
    unsigned v = 0;
    for (const SceneObject* o = this; o; o = o->parent_) v = std::max(v, o->localVersion_);
    return v;
}

void SceneObject::onTransformChanged() {
    localVersion_ = world_.nextTransformVersion();
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    // Taken before the move empties the pointer. The component itself stays where it is when the
    // vector grows.
    Component& ref = *component;
    components_.push_back(std::move(component));
    world_.componentAttached(ref);
}

}  // namespace dj
