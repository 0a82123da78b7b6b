// Overlap queries of a rectangle against a static obstacle scene: the library's
// quadtree scene, a brute-force scan of every obstacle, and Box2D's dynamic tree as the
// broad phase. All three confirm a candidate with the same exact shape test, run the
// same queries, and are checked to give the same answers.

#include <benchmark/benchmark.h>
#include <box2d/b2_dynamic_tree.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_summary.h"
#include "engine/log/log_store.h"
#include "fixedmath/geometry/fixed_phys_scene_block.h"

namespace bench {

namespace {

using GameLogic::FixedNumber;
using GameLogic::FixedObb;
using GameLogic::FixedPhysSceneBlock;
using GameLogic::FixedRect;
using GameLogic::FixedSceneBlock;
using GameLogic::FixedVector;

constexpr std::size_t kQueries = 1024;  // a power of two
// Wraps the query index without a division: after 1023 comes 1024 & 1023, which is 0.
constexpr std::size_t kQueryMask = kQueries - 1;
constexpr float kMargin = 1e-3f;  // widens float boxes so the broad phase never misses

// The parts are tied together by index: a tree proxy stores the position of its obstacle in
// blocks, and queryBoxes[q] encloses queries[q]. Reordering one vector alone would break the link.
struct Scene {
  std::vector<FixedSceneBlock> blocks;
  FixedPhysSceneBlock quadtree;
  b2DynamicTree tree;
  std::vector<FixedRect> queries;
  std::vector<b2AABB> queryBoxes;
  std::size_t hits = 0;
};

// Converting to float may round a corner inwards, so each side is moved out by the margin. An
// extra candidate costs only one exact test, while a missed one would change the answer.
b2AABB FloatBox(FixedVector min, FixedVector max) {
  b2AABB box;
  box.lowerBound.Set(min.x.ToFloat() - kMargin, min.y.ToFloat() - kMargin);
  box.upperBound.Set(max.x.ToFloat() + kMargin, max.y.ToFloat() + kMargin);
  return box;
}

// Ends at the first overlap, so a query that hits nothing costs a test of every obstacle.
bool BruteForce(const Scene& scene, const FixedRect& query) {
  for (const FixedSceneBlock& block : scene.blocks) {
    if (query.IsIntersectObb(block.GetObb())) return true;
  }
  return false;
}

// The receiver that the tree's Query calls for each proxy whose box overlaps the query box.
struct TreeProbe {
  const Scene* scene;
  const FixedRect* query;
  bool found = false;
  bool QueryCallback(std::int32_t proxy) {
    // The user data is no real pointer but the obstacle's index, stored in one by Build, so it
    // must not be dereferenced.
    auto index = reinterpret_cast<std::uintptr_t>(scene->tree.GetUserData(proxy));
    // Overwriting the flag is fine, because the walk ends as soon as it turns true.
    found = query->IsIntersectObb(scene->blocks[index].GetObb());
    return !found;  // stop at the first confirmed overlap
  }
};

// Takes an index and not a rectangle, since it needs both the exact query and its float box.
bool DynamicTree(const Scene& scene, std::size_t q) {
  TreeProbe probe{&scene, &scene.queries[q]};
  scene.tree.Query(&probe, scene.queryBoxes[q]);
  return probe.found;
}

// n obstacles of 1 to 6 units at any heading, spread at a constant density over a
// square world; queries of 1 to 8 units anywhere in it.
std::unique_ptr<Scene> Build(int n) {
  auto scene = std::make_unique<Scene>();
  // Each obstacle has 100 square units on average: 100 of them get a square with side 100, and
  // 10000 get one with side 1000. The share of the world that is covered thus stays about the same
  // while n grows.
  const float side = std::sqrt(100.0f * static_cast<float>(n));
  // Seeding with n repeats the same scene on each run of the program.
  std::mt19937 rng(static_cast<unsigned>(n));
  std::uniform_real_distribution<float> pos(-side / 2, side / 2);
  std::uniform_real_distribution<float> size(1.0f, 6.0f);
  std::uniform_real_distribution<float> querySize(1.0f, 8.0f);
  std::uniform_int_distribution<int> degree(0, 359);
  for (int i = 0; i < n; ++i) {
    FixedObb obb(FixedVector(pos(rng), pos(rng)), FixedNumber::AngleToRadian(FixedNumber(degree(rng))),
                 FixedNumber(size(rng)), FixedNumber(size(rng)));
    scene->blocks.emplace_back(static_cast<std::uint32_t>(i), obb);
    scene->tree.CreateProxy(FloatBox(obb.MinAabbPoint(), obb.MaxAabbPoint()),
                            reinterpret_cast<void*>(static_cast<std::uintptr_t>(i)));
  }
  auto& log = engine::LogStore::Instance();
  log.SetEchoToStderr(false);  // the scene reports its size
  // Comes after the loop, when all obstacles are in the list.
  scene->quadtree.Init(scene->blocks);
  log.SetEchoToStderr(true);
  for (std::size_t q = 0; q < kQueries; ++q) {
    FixedRect rect(FixedVector(pos(rng), pos(rng)), FixedNumber(querySize(rng)), FixedNumber(querySize(rng)));
    // The float box is built from the centre and half the size in each direction.
    FixedVector half(rect.SizeX() / 2, rect.SizeY() / 2);
    scene->queries.push_back(rect);
    scene->queryBoxes.push_back(FloatBox(rect.Center() - half, rect.Center() + half));
  }
  // Runs before any timing of this scene. The brute-force answer is the reference, and a single
  // disagreement ends the program, so no times are reported for sides that answer differently.
  for (std::size_t q = 0; q < kQueries; ++q) {
    bool quad = scene->quadtree.IsIntersectBlocks(scene->queries[q]);
    bool brute = BruteForce(*scene, scene->queries[q]);
    bool tree = DynamicTree(*scene, q);
    if (quad != brute || tree != brute) {
      std::fprintf(stderr, "scene of %d: query %zu disagrees (quadtree %d, brute force %d, dynamic tree %d)\n", n, q,
                   quad, brute, tree);
      std::exit(1);
    }
    // Counts the queries that overlap something, for the last column of the summary.
    scene->hits += brute ? 1 : 0;
  }
  return scene;
}

// Builds a scene on its first request and keeps it, so the three methods share the same obstacles
// and queries. The pointer in the map keeps the returned reference valid when other sizes are
// added.
const Scene& SceneOf(int n) {
  static std::map<int, std::unique_ptr<Scene>> scenes;
  auto& slot = scenes[n];
  if (!slot) slot = Build(n);
  return *slot;
}

void Quadtree(benchmark::State& state, int n) {
  // Fetched before the loop, so that building and checking the scene stay out of the measured
  // time. The other two bodies do the same.
  const Scene& scene = SceneOf(n);
  std::size_t q = 0;
  for (auto _ : state) {
    bool r = scene.quadtree.IsIntersectBlocks(scene.queries[q]);
    benchmark::DoNotOptimize(r);
    q = (q + 1) & kQueryMask;
  }
}

void Brute(benchmark::State& state, int n) {
  const Scene& scene = SceneOf(n);
  std::size_t q = 0;
  for (auto _ : state) {
    bool r = BruteForce(scene, scene.queries[q]);
    benchmark::DoNotOptimize(r);
    q = (q + 1) & kQueryMask;
  }
}

void Tree(benchmark::State& state, int n) {
  const Scene& scene = SceneOf(n);
  std::size_t q = 0;
  for (auto _ : state) {
    bool r = DynamicTree(scene, q);
    benchmark::DoNotOptimize(r);
    q = (q + 1) & kQueryMask;
  }
}

// The summary makes benchmark names from these numbers, so each size needs its three functions and
// registrations below.
const int kSizes[] = {100, 1000, 10000};

}  // namespace

// One plain function per size makes the registered name exactly BM_Quadtree_100, the form that the
// summary looks up.
void BM_Quadtree_100(benchmark::State& s) { Quadtree(s, 100); }
void BM_Quadtree_1000(benchmark::State& s) { Quadtree(s, 1000); }
void BM_Quadtree_10000(benchmark::State& s) { Quadtree(s, 10000); }
void BM_BruteForce_100(benchmark::State& s) { Brute(s, 100); }
void BM_BruteForce_1000(benchmark::State& s) { Brute(s, 1000); }
void BM_BruteForce_10000(benchmark::State& s) { Brute(s, 10000); }
void BM_DynamicTree_100(benchmark::State& s) { Tree(s, 100); }
void BM_DynamicTree_1000(benchmark::State& s) { Tree(s, 1000); }
void BM_DynamicTree_10000(benchmark::State& s) { Tree(s, 10000); }

// Registered by size, so the three methods for the same scene appear side by side in the output.
BENCHMARK(BM_Quadtree_100);
BENCHMARK(BM_BruteForce_100);
BENCHMARK(BM_DynamicTree_100);
BENCHMARK(BM_Quadtree_1000);
BENCHMARK(BM_BruteForce_1000);
BENCHMARK(BM_DynamicTree_1000);
BENCHMARK(BM_Quadtree_10000);
BENCHMARK(BM_BruteForce_10000);
BENCHMARK(BM_DynamicTree_10000);

void PrintSceneSummary(const Timings& timings) {
  std::printf("\nObstacle scene: time per overlap query (ns); the same %zu queries on each side\n", kQueries);
  std::printf("%-10s %12s %12s %14s %18s\n", "obstacles", "Quadtree", "BruteForce", "DynamicTree", "overlapping");
  for (int n : kSizes) {
    const std::string suffix = "_" + std::to_string(n);
    // If no benchmark of this size has run, SceneOf builds the scene here just to report its
    // overlap count.
    std::printf("%-10d %12.1f %12.1f %14.1f %12zu/%zu\n", n, timings.Get("BM_Quadtree" + suffix),
                timings.Get("BM_BruteForce" + suffix), timings.Get("BM_DynamicTree" + suffix), SceneOf(n).hits, kQueries);
  }
}

}  // namespace bench
