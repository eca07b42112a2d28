#include "platform/navigation/nav_geometry.h"

#include <algorithm>
#include <utility>

namespace mc {

namespace {

struct Entry {
  int id;
  NavGeometry::Provider provider;
};

std::vector<Entry>& providers() {
  static std::vector<Entry> list;
  return list;
}

}  // namespace

int NavGeometry::addProvider(Provider provider) {
  static int nextId = 1;
  providers().push_back({nextId, std::move(provider)});
  return nextId++;
}

void NavGeometry::removeProvider(int id) {
  std::erase_if(providers(), [id](const Entry& e) { return e.id == id; });
}

void NavGeometry::collect(World& world, std::vector<NavBox>& out) {
  // A copy, so a provider that adds or removes providers does not break the walk.
  const std::vector<Entry> list = providers();
  for (const Entry& e : list)
    if (e.provider) e.provider(world, out);
}

}  // namespace mc
