#pragma once
// What the mission's rating reads of an escape zone (`destroy`, targets/contact_killers.h). It sits
// here so that the mission folder need not include the targets folder, which is above it.

namespace game {

class EscapeZone {
 public:
  // Animals that have touched the zone since it started.
  virtual int escaped() const = 0;

 protected:
  ~EscapeZone() = default;
};

}  // namespace game
