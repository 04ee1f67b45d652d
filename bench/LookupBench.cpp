// Lookups by type on a tree as large as the play field's (about 2,400 nodes,
// a few components each): the one object of a kind, a component of a node,
// and the objects of a kind below a node.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Host.h"

namespace {

class Plain : public engine::Component {};
class Marker : public engine::Component {};
class Base : public engine::Component {};
class Derived : public Base {};
class Manager : public engine::Component {};

struct Field {
    engine::Host host;
    engine::Node* pool = nullptr;
    engine::Node* leaf = nullptr;
    Field() {
        // 40 groups of 60 nodes; the one Manager sits on the last node.
        engine::Node* top = host.CreateNode("Top");
        for (int g = 0; g < 40; ++g) {
            engine::Node* group = top->AddChild("Group" + std::to_string(g));
            if (g == 20) pool = group;
            for (int i = 0; i < 60; ++i) {
                engine::Node* n = group->AddChild("Item" + std::to_string(i));
                n->AddComponent<Plain>();
                if (i % 3 == 0) n->AddComponent<Marker>();
                if (i % 10 == 0) n->AddComponent<Derived>();
                leaf = n;
            }
        }
        leaf->AddComponent<Manager>();
    }
};

void BM_FindObjectOfType(benchmark::State& state) {
    Field f;
    for (auto _ : state) benchmark::DoNotOptimize(f.host.FindObjectOfType<Manager>());
}

void BM_FindObjectOfBaseType(benchmark::State& state) {
    Field f;
    for (auto _ : state) benchmark::DoNotOptimize(f.host.FindObjectOfType<Base>());
}

void BM_GetComponent(benchmark::State& state) {
    Field f;
    for (auto _ : state) benchmark::DoNotOptimize(f.leaf->GetComponent<Manager>());
}

void BM_GetComponentsInChildren(benchmark::State& state) {
    Field f;
    std::vector<Base*> out;
    for (auto _ : state) {
        out.clear();
        f.pool->GetComponentsInChildren<Base>(out, false);
        benchmark::DoNotOptimize(out.data());
    }
}

}  // namespace

BENCHMARK(BM_FindObjectOfType);
BENCHMARK(BM_FindObjectOfBaseType);
BENCHMARK(BM_GetComponent);
BENCHMARK(BM_GetComponentsInChildren);
