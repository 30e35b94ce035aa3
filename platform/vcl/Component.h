#pragma once
// The root classes: TObject, and TComponent with ownership. An owner destroys
// the components it owns, last created first.

#include <functional>
#include <string>
#include <vector>

class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    int ComponentCount() const { return int(components_.size()); }
    TComponent* Components(int index) const { return components_.at(std::size_t(index)); }
    TComponent* FindComponent(const std::string& name) const;

    // Called once the owning form has been laid out completely.
    virtual void Loaded() {}

  protected:
    // Destroys the owned components now, last created first.
    void DestroyComponents();

  private:
    void RemoveComponent(TComponent* component);

    TComponent* owner_ = nullptr;
    std::string name_;
    std::vector<TComponent*> components_;
};

// Calls Loaded on the component and on everything it owns, owners first.
void NotifyLoaded(TComponent* component);
