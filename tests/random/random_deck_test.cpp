/*
 * Checks RandomDeck against a seeded Rng: the cycles dealt from seed 1, that the generator steps
 * only when a cycle starts, that empty decks return the default without touching the seed, and
 * that duplicates are dealt once per copy while the source vector stays as given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "random/random_deck.h"

namespace {

using qm::RandomDeck;
using qm::Rng;

TEST(RandomDeck, DealsReferenceCyclesWithSeedOne) {
    RandomDeck<int> deck{10, 20, 30};
    Rng rng(1);
    std::vector<int> dealt;
    for (int i = 0; i < 9; ++i) {
        dealt.push_back(deck.draw_one(rng));
        // Drawing never shrinks the reported size: it stays 3 through all nine draws.
        EXPECT_EQ(deck.get_size(), 3u);
    }
    // Three whole cycles, each a permutation of the three cards: 10 20 30, then 30 20 10, then 10
    // 30 20.
    EXPECT_EQ(dealt, (std::vector<int>{10, 20, 30, 30, 20, 10, 10, 30, 20}));
}

TEST(RandomDeck, OnlyTheCycleStartDraws) {
    RandomDeck<int> deck{1, 2, 3};
    Rng rng(5);
    deck.draw_one(rng);
    const double after_start = rng.seed;
    deck.draw_one(rng);
    deck.draw_one(rng);
    EXPECT_EQ(rng.seed, after_start);

    // With one card every draw starts a new cycle, so three draws step the generator as often as
    // three rng_random calls.
    RandomDeck<int> single{7};
    Rng one(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(single.draw_one(one), 7);
    Rng three_steps(1);
    for (int i = 0; i < 3; ++i) three_steps.rng_random(1);
    EXPECT_EQ(one.seed, three_steps.seed);
}

TEST(RandomDeck, EmptyDecksGiveTheDefault) {
    RandomDeck<int> empty;
    auto from_empty = qm::random_deck_from_array(std::vector<int>{});
    Rng rng(3);
    EXPECT_EQ(empty.draw_one(rng), 0);
    EXPECT_EQ(from_empty.draw_one(rng, -1), -1);
    EXPECT_EQ(empty.get_size(), 0u);
    EXPECT_EQ(rng.seed, 3.0);
}

TEST(RandomDeck, DuplicatesAreDealtPerCopyAndTheSourceStaysPut) {
    const std::vector<int> source{0, 0, 1};
    auto deck = qm::random_deck_from_array(source);
    Rng rng(12);
    for (int cycle = 0; cycle < 5; ++cycle) {
        std::vector<int> dealt;
        for (int i = 0; i < 3; ++i) dealt.push_back(deck.draw_one(rng));
        std::sort(dealt.begin(), dealt.end());
        EXPECT_EQ(dealt, source);
    }
    EXPECT_EQ(source, (std::vector<int>{0, 0, 1}));
}

}  // namespace
