// Every look-up by path, in every scope (a subtree, a scene, the live scenes),
// follows one rule in one order: tree order, a parent before its children.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace kelbo {
namespace {

GameObject* Add(GameObject* parent, const std::string& name, bool active = true) {
  auto* o = parent->AddChild(std::make_unique<GameObject>(name));
  o->SetActive(active);
  return o;
}

// Root
//   Box
//     Item      (deep: first in tree order)
//   Item        (shallow)
//   Pair
//     Q
//   Pair
//     Q
//       R
//   Hidden      (inactive)
//     Spot
//   Spot
struct Tree {
  Scene scene{"ROOM"};
  GameObject* root;
  GameObject *deepItem, *shallowItem, *secondPair, *r, *hiddenSpot, *shownSpot;
  Tree() {
    root = scene.AddRoot(std::make_unique<GameObject>("Root"));
    deepItem = Add(Add(root, "Box"), "Item");
    shallowItem = Add(root, "Item");
    Add(Add(root, "Pair"), "Q");
    secondPair = Add(root, "Pair");
    r = Add(Add(secondPair, "Q"), "R");
    hiddenSpot = Add(Add(root, "Hidden", false), "Spot");
    shownSpot = Add(root, "Spot");
  }
};

TEST(SceneQueryTest, EveryScopeFindsTheFirstMatchInTreeOrder) {
  Tree t;
  const struct {
    const char* path;
    Match match;
    GameObject* Tree::*want;
  } cases[] = {
      {"Item", Match::Any, &Tree::deepItem},           // deeper but earlier beats a later child
      {"Pair/Q/R", Match::Any, &Tree::r},              // the second "Pair" holds the rest
      {"Spot", Match::Any, &Tree::hiddenSpot},
      {"Spot", Match::Shown, &Tree::shownSpot},
      {"Root/Pair/Q/R", Match::Any, &Tree::r},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(t.scene.Find(c.path, c.match), t.*c.want);
    if (std::string(c.path).rfind("Root", 0) != 0) EXPECT_EQ(t.root->FindInSubtree(c.path, c.match), t.*c.want);
  }
  EXPECT_EQ(t.root->FindInSubtree("Root"), nullptr) << "a subtree does not hold its own top";
  EXPECT_EQ(t.scene.Find("Pair/R"), t.r) << "a step of a path may skip levels";
  EXPECT_EQ(t.scene.Find("Box/R"), nullptr);
  t.scene.unloading = true;
  EXPECT_EQ(t.scene.Find("Item"), nullptr) << "a scene being unloaded is never searched";
}

}  // namespace
}  // namespace kelbo
