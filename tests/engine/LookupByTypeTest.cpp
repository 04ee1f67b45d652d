// Lookups by type answer as a dynamic_cast over the tree would: derived and
// cross-cast types, tree order across both scenes, inactive and destroyed
// objects left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {
namespace {

class Shape : public Component {};
class Square : public Shape {};
class Circle : public Shape {};
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
// Its Tagged part does not sit at the start of the object.
class TaggedSquare : public Square, public Tagged {};
class Unused : public Component {};

TEST(LookupByType, GetComponentFindsBasesAndCrossCasts) {
    Host host;
    Node* n = host.CreateNode("N");
    auto* circle = n->AddComponent<Circle>();
    auto* tagged = n->AddComponent<TaggedSquare>();
    EXPECT_EQ(n->GetComponent<Shape>(), circle);
    EXPECT_EQ(n->GetComponent<Square>(), tagged);
    Tagged* cross = n->GetComponent<Tagged>();
    ASSERT_EQ(cross, static_cast<Tagged*>(tagged));
    EXPECT_EQ(cross->tag, 7);
    EXPECT_EQ(n->GetComponent<const TaggedSquare>(), tagged);
    EXPECT_EQ(n->GetComponent<Unused>(), nullptr);
    // Asked again, from the types' records.
    EXPECT_EQ(n->GetComponent<Tagged>(), static_cast<Tagged*>(tagged));
    EXPECT_EQ(circle->GetComponent<Circle>(), circle);
}

// Enough objects of a kind (over the few compared by place) and few, in both
// scenes, with the earliest ones switched off or destroyed one by one.
class FindObjectOfTypeOrder : public ::testing::TestWithParam<int> {};

TEST_P(FindObjectOfTypeOrder, IsTheFirstActiveInTreeOrder) {
    Host host;
    const int count = GetParam();
    Node* top = host.CreateNode("Top");
    Node* persistent = host.PersistentScene()->CreateNode("Kept");
    auto* kept = persistent->AddComponent<Square>();
    std::vector<Node*> nodes;
    std::vector<Shape*> shapes;
    // Objects made in another order than the tree's: i = 0 is made first
    // but sits under the second branch.
    Node* first = top->AddChild("First");
    Node* second = top->AddChild("Second");
    for (int i = 0; i < count; ++i) {
        Node* parent = i % 2 ? first : second;
        Node* n = parent->AddChild("S" + std::to_string(i))->AddChild("Deep");
        nodes.push_back(n);
        shapes.push_back(i % 3 ? static_cast<Shape*>(n->AddComponent<Circle>())
                               : n->AddComponent<TaggedSquare>());
    }
    // A component on an ancestor comes before those below it.
    auto* onFirst = first->AddComponent<Circle>();
    EXPECT_EQ(host.FindObjectOfType<Shape>(), onFirst);
    EXPECT_EQ(host.FindObjectOfType<Circle>(), onFirst);
    first->Destroy();
    top->SetActive(false);
    EXPECT_EQ(host.FindObjectOfType<Shape>(), kept) << "only the persistent scene is active";
    top->SetActive(true);
    host.StepFrame();  // the destroy happens at the end of the frame
    // What is left, in tree order: the even ones under the second branch.
    EXPECT_EQ(host.FindObjectOfType<Tagged>(),
              static_cast<Tagged*>(static_cast<TaggedSquare*>(shapes[0])));
    for (int i = 0; i < count; i += 2) {
        EXPECT_EQ(host.FindObjectOfType<Shape>(), shapes[static_cast<std::size_t>(i)]) << i;
        Node* n = nodes[static_cast<std::size_t>(i)];
        if (i % 4) {
            n->SetActive(false);
        } else {
            n->Destroy();
            host.StepFrame();
        }
    }
    EXPECT_EQ(host.FindObjectOfType<Shape>(), kept);
    EXPECT_EQ(host.FindObjectOfType<Tagged>(), nullptr);
    EXPECT_EQ(host.FindObjectOfType<Unused>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(FewAndMany, FindObjectOfTypeOrder, ::testing::Values(3, 8, 60));

TEST(LookupByType, DetachedNodesAreNotFound) {
    Host host;
    Node loose(&host, host.ActiveScene(), "Loose");
    auto* own = loose.AddComponent<Square>();
    EXPECT_EQ(loose.GetComponent<Shape>(), own);
    EXPECT_EQ(host.FindObjectOfType<Square>(), nullptr);
}

}  // namespace
}  // namespace engine
