#pragma once
// A component that keeps state across runs: it owns one section of the save file.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Quillon::Common {

class ISaveable {
  public:
    virtual ~ISaveable();

    // The key of this owner's section; fixed per class and unique in the application.
    virtual std::string SaveId() const = 0;
    // The section to store, members in the order they are to be written.
    virtual nlohmann::ordered_json Save() = 0;

    // Expires when this saveable's memory goes, so the save store never calls into a freed owner.
    std::weak_ptr<const void> presence() const { return presence_; }

  protected:
    ISaveable();
    ISaveable(const ISaveable& other);
    ISaveable& operator=(const ISaveable& other);

  private:
    std::shared_ptr<const void> presence_;
};

}  // namespace Quillon::Common
