#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "creatures/pathfinder.h"

namespace qm {
namespace {

struct Edge {
    int to;
    double cost;
};

// A small graph of int nodes with given edges and heuristic values (0 where not given).
struct Graph {
    std::map<int, std::vector<Edge>> edges;
    std::map<int, double> h;

    Pathfinder<int, int> finder(PathfinderOptions options = {}) const {
        return Pathfinder<int, int>(
            [this](const int& n, const int&) {
                const auto it = h.find(n);
                return it == h.end() ? 0.0 : it->second;
            },
            [this](const int& n, std::vector<PfNeighbor<int, int>>& out) {
                const auto it = edges.find(n);
                if (it == edges.end()) return 0;
                out.resize(std::max(out.size(), it->second.size()));
                for (std::size_t i = 0; i < it->second.size(); ++i)
                    out[i] = {it->second[i].to, it->second[i].cost, n * 100 + it->second[i].to};
                return static_cast<int>(it->second.size());
            },
            [](const int& n) { return static_cast<std::size_t>(n); }, options);
    }
};

std::vector<int> nodes_of(const Pathfinder<int, int>& f) {
    std::vector<int> out;
    for (const auto& e : f.get_path()) out.push_back(e.node);
    return out;
}

TEST(Pathfinder, NeverStartedCountsAsFinishedWithoutAPath) {
    const Graph g;
    auto f = g.finder();
    EXPECT_TRUE(f.is_done());
    EXPECT_FALSE(f.path_is_found());
    EXPECT_FALSE(f.finish());
    EXPECT_FALSE(f.construct_path());
    EXPECT_TRUE(f.get_path().empty());
}

// A new cost lower by no more than 1e-05 is no improvement; a clearly lower one takes the new back link.
TEST(Pathfinder, CostsImproveOnlyBeyondTheTolerance) {
    for (const auto& [via_cost, expected_from] : std::vector<std::pair<double, int>>{{0.499995, 0}, {0.4, 2}}) {
        Graph g;
        g.edges[0] = {{1, 1.0}, {2, 0.5}};
        g.edges[2] = {{1, via_cost}};
        auto f = g.finder();
        f.start(0, 1);
        ASSERT_TRUE(f.finish());
        ASSERT_TRUE(f.construct_path());
        ASSERT_FALSE(f.get_path().empty());
        EXPECT_EQ(f.get_path().back().previous_node, expected_from);
        EXPECT_EQ(f.get_path().back().data, expected_from * 100 + 1);
    }
}

TEST(Pathfinder, BoundOnTheEstimateEndsTheSearch) {
    Graph g;
    g.edges[0] = {{1, 1.0}};
    g.h[0] = 1.0;
    // Bound 0 below the start's estimate: the first step ends the search with nothing to build.
    auto f = g.finder({0.0});
    f.start(0, 1);
    f.step();
    EXPECT_TRUE(f.is_done());
    EXPECT_FALSE(f.path_is_found());
    EXPECT_FALSE(f.construct_path());
    // An estimate above the bound by no more than 1e-05 does not end it; neither does a negative bound.
    for (double bound : {0.999995, -1.0}) {
        auto g2 = g.finder({bound});
        g2.start(0, 1);
        EXPECT_TRUE(g2.finish());
    }
}

// With the goal out of reach, the partial path leads to the expanded node (a node something was reached from)
// that looks closest to the goal, not to the closest reached node.
TEST(Pathfinder, PartialPathLeadsToTheMostPromisingExpandedNode) {
    Graph g;
    g.edges[0] = {{1, 1.0}, {3, 1.0}};
    g.edges[1] = {{2, 1.0}};
    g.h = {{0, 6.0}, {1, 5.0}, {2, 2.0}, {3, 5.5}};
    auto f = g.finder();
    f.start(0, 9);
    EXPECT_FALSE(f.finish());
    ASSERT_TRUE(f.construct_path());
    EXPECT_EQ(nodes_of(f), (std::vector<int>{1}));
    // A second start empties the path and a new search gives the same answer.
    f.start(0, 9);
    EXPECT_TRUE(f.get_path().empty());
    f.finish();
    f.construct_path();
    EXPECT_EQ(nodes_of(f), (std::vector<int>{1}));
}

// No closed set: an expanded node reached again more cheaply is queued and expanded again.
TEST(Pathfinder, ExpandedNodeReachedMoreCheaplyIsExpandedAgain) {
    Graph g;
    g.edges[0] = {{1, 3.0}, {2, 1.0}};
    g.edges[1] = {{4, 10.0}};
    g.edges[2] = {{1, 1.0}};
    g.h = {{0, 0.0}, {1, 0.0}, {2, 2.5}, {4, 0.0}};
    auto f = g.finder();
    f.start(0, 4);
    ASSERT_TRUE(f.finish());
    EXPECT_EQ(f.num_steps_performed(), 5);  // 0, 1, 2, 1 again, then the goal
    ASSERT_TRUE(f.construct_path());
    EXPECT_EQ(nodes_of(f), (std::vector<int>{2, 1, 4}));
}

}  // namespace
}  // namespace qm
