// A* search over caller-defined nodes, with the exact order rules the seeded simulations depend on:
// - the open set is the engine's exact-rule priority queue, so among equal priorities the earliest added entry
//   is expanded first, and removing the minimum moves the last entry into its place;
// - neighbours are added in the order the neighbour callback lists them;
// - a waiting node keeps the priority it was added with (no decrease-key) even when its cost improves later;
// - there is no closed set: an expanded node reached again more cheaply is queued and expanded again;
// - costs compare with the tolerant comparisons (a cost lower by no more than 1e-05 is no improvement).
//
// Nodes are small copyable values compared with ==; the caller maps each node to a dense index (a cell's
// row-major index, say) so costs, back links and open-set membership live in flat arrays stamped per search.
// All storage is kept across `start`, so a finder reused for many searches allocates nothing in steady state.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/compare.h"
#include "engine/priority_queue.h"

namespace qm {

// One neighbour of the node being expanded: the step's node, its cost (not negative) and the caller's value.
template <typename Node, typename Data>
struct PfNeighbor {
    Node node{};
    double cost = 0.0;
    Data data{};
};

// One step of a built path: the node it reaches, the node it starts from and the data of that step.
template <typename Node, typename Data>
struct PfPathElement {
    Node node{};
    Node previous_node{};
    Data data{};
};

// A bound on the estimated total cost of the node taken from the open set; negative or absent means none.
struct PathfinderOptions {
    std::optional<double> max_estimation = -1.0;
};

template <typename Node, typename Data = int>
class Pathfinder {
public:
    using Neighbor = PfNeighbor<Node, Data>;
    using Element = PfPathElement<Node, Data>;
    // Estimated remaining cost from a node to the goal.
    using Heuristic = std::function<double(const Node&, const Node&)>;
    // Writes the node's neighbours into out[0 .. n-1] (growing it when needed) and returns n; entries from n on
    // are ignored.
    using Neighbors = std::function<int(const Node&, std::vector<Neighbor>&)>;
    // A dense index for a node; the arrays grow to the largest index seen.
    using Index = std::function<std::size_t(const Node&)>;

    Pathfinder(Heuristic heuristic, Neighbors neighbors, Index index, PathfinderOptions options = {})
        : heuristic_(std::move(heuristic)), neighbors_(std::move(neighbors)), index_(std::move(index)),
          options_(options) {}

    void start(const Node& start_node, const Node& goal_node) {
        start_node_ = start_node;
        goal_node_ = goal_node;
        open_set_.clear();
        came_from_keys_.clear();
        path_.clear();
        if (++stamp_ == 0) {  // wrapped: forget every old stamp
            std::fill(g_stamp_.begin(), g_stamp_.end(), 0u);
            std::fill(link_stamp_.begin(), link_stamp_.end(), 0u);
            std::fill(open_stamp_.begin(), open_stamp_.end(), 0u);
            stamp_ = 1;
        }
        done_ = false;
        path_found_ = false;
        num_steps_performed_ = 0;
        set_g(slot(start_node), 0.0);
        add_open(start_node, heuristic_(start_node, goal_node));
    }

    bool is_done() const { return done_; }
    bool path_is_found() const { return path_found_; }
    int num_steps_performed() const { return num_steps_performed_; }
    const std::vector<Element>& get_path() const { return path_; }
    std::vector<Element>& get_path() { return path_; }

    // One expansion; nothing once the search is done.
    void step() {
        if (done_) return;
        ++num_steps_performed_;
        if (!open_set_.empty()) {
            Node current{};
            double f = 0.0;
            open_set_.pop_min(current, f);
            const std::size_t cur = slot(current);
            open_stamp_[cur] = 0;
            // The goal test comes before the bound, so a goal taken from the queue counts as found.
            if (current == goal_node_) {
                path_found_ = true;
                done_ = true;
                return;
            }
            if (options_.max_estimation && !engine::lt(*options_.max_estimation, 0.0) &&
                engine::gt(f, *options_.max_estimation)) {
                path_found_ = false;
                done_ = true;
                return;
            }
            const double g = g_[cur];
            const int n = neighbors_(current, neighbor_nodes_);
            for (int i = 0; i < n; ++i) {
                const Neighbor& nb = neighbor_nodes_[static_cast<std::size_t>(i)];
                const std::size_t k = slot(nb.node);
                const double t = g + nb.cost;
                if (g_stamp_[k] == stamp_ && !engine::lt(t, g_[k])) continue;
                set_link(k, nb.node, current, nb.data);
                set_g(k, t);
                if (open_stamp_[k] != stamp_) add_open(nb.node, t + heuristic_(nb.node, goal_node_));
            }
        }
        if (open_set_.empty()) {
            path_found_ = false;
            done_ = true;
        }
    }

    // Steps until done; whether the goal was reached.
    bool finish() {
        while (!done_) step();
        return path_found_;
    }

    // Builds the path to the goal, or, when the goal was not reached, to the expanded node that looks closest to
    // it (the first such node in the order nodes were first reached, on a tie). False when nothing was expanded
    // into a back link, leaving the path as it is.
    bool construct_path() {
        if (path_found_) {
            construct_path_to(goal_node_);
            return true;
        }
        bool have_best = false;
        Node best{};
        double best_h = 0.0;
        for (const Node& key : came_from_keys_) {
            const Node& from = links_[slot(key)].from_node;
            const double h = heuristic_(from, goal_node_);
            if (!have_best || engine::lt(h, best_h)) {
                have_best = true;
                best = from;
                best_h = h;
            }
        }
        if (!have_best) return false;
        construct_path_to(best);
        return true;
    }

private:
    struct BackLink {
        Node from_node{};
        Data data{};
    };

    // Index of the node, growing the arrays to hold it.
    std::size_t slot(const Node& node) {
        const std::size_t k = index_(node);
        if (k >= g_.size()) {
            const std::size_t n = k + 1;
            g_.resize(n);
            g_stamp_.resize(n, 0u);
            links_.resize(n);
            link_stamp_.resize(n, 0u);
            open_stamp_.resize(n, 0u);
        }
        return k;
    }
    void set_g(std::size_t k, double g) {
        g_[k] = g;
        g_stamp_[k] = stamp_;
    }
    void set_link(std::size_t k, const Node& node, const Node& from, const Data& data) {
        if (link_stamp_[k] != stamp_) {
            link_stamp_[k] = stamp_;
            came_from_keys_.push_back(node);
        }
        links_[k] = BackLink{from, data};
    }
    void add_open(const Node& node, double priority) {
        open_stamp_[slot(node)] = stamp_;
        open_set_.add(node, priority);
    }

    void construct_path_to(const Node& end) {
        path_.clear();
        Node node = end;
        for (;;) {
            const std::size_t k = slot(node);
            if (link_stamp_[k] != stamp_) break;
            const BackLink& b = links_[k];
            path_.push_back(Element{node, b.from_node, b.data});
            // A back link never leads back to the start with non-negative costs; guard against a caller's
            // negative cost turning the walk into a loop.
            if (path_.size() > links_.size()) break;
            node = b.from_node;
        }
        std::reverse(path_.begin(), path_.end());
    }

    Heuristic heuristic_;
    Neighbors neighbors_;
    Index index_;
    PathfinderOptions options_;

    Node start_node_{};
    Node goal_node_{};
    engine::PriorityQueue<Node> open_set_;
    std::vector<Neighbor> neighbor_nodes_;
    std::vector<double> g_;
    std::vector<uint32_t> g_stamp_;
    std::vector<BackLink> links_;
    std::vector<uint32_t> link_stamp_;
    std::vector<uint32_t> open_stamp_;
    std::vector<Node> came_from_keys_;  // nodes with a back link, in the order they first got one
    uint32_t stamp_ = 0;
    std::vector<Element> path_;
    bool done_ = true;  // a finder never started counts as finished
    bool path_found_ = false;
    int num_steps_performed_ = 0;
};

}  // namespace qm
