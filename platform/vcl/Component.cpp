/*
 * Keeps each component in its owner's list from construction on. On destruction a component first
 * deletes what it owns, newest first, then leaves its owner's list. NotifyLoaded walks this
 * ownership tree depth-first.
 */
#include "platform/vcl/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    // Owned components go first, while this owner's list still exists for them to leave.
    DestroyComponents();
    if (owner_)
        owner_->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    for (TComponent* component : components_)
        if (component->Name() == name)
            return component;
    return nullptr;
}

void TComponent::DestroyComponents() {
    // Each destructor removes itself from the list, so always take the last.
    while (!components_.empty())
        delete components_.back();
}

void TComponent::RemoveComponent(TComponent* component) {
    std::erase(components_, component);
}

void NotifyLoaded(TComponent* component) {
    component->Loaded();
    for (int i = 0; i < component->ComponentCount(); ++i)
        NotifyLoaded(component->Components(i));
}
