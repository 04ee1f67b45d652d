/*
 * Gives a scene its root node, named from name_, which is initialised first.
 */
#include "engine/Scene.h"

#include "engine/Component.h"

namespace engine {

Scene::Scene(Host* host, std::string name)
    : name_(std::move(name)), root_(std::make_unique<Node>(host, this, name_)) {}

Scene::~Scene() = default;

}  // namespace engine
