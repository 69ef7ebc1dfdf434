/*
 * Checks the doubly linked list through small lists built from a shared static array, so a node's
 * data pointer also tells its index. One helper builds the list and another walks it forward into
 * indices, which lets a test compare both order and links after a change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/list.h"

namespace {

int items[8];

// Builds a list of nodes holding items[0..n-1] in order.
mwk_ll_node *make_list(int n)
{
    mwk_ll_node *first = nullptr;
    // The result is kept as the new head, so this relies on mwk_ll_add_end returning the first
    // node when it is given one to add; given none, it returns the last.
    for (int i = 0; i < n; ++i)
        first = mwk_ll_add_end(first, mwk_ll_create_node(&items[i]));
    return first;
}

// The item indices from the first node on, checking the back links as it goes.
std::vector<int> order(mwk_ll_node *first)
{
    // Start only from a list's first node: prev begins as null, so a middle node fails the first
    // back link check.
    std::vector<int> out;
    mwk_ll_node *prev = nullptr;
    for (mwk_ll_node *n = first; n; prev = n, n = n->next) {
        EXPECT_EQ(n->prev, prev);
        out.push_back(static_cast<int>(static_cast<int *>(n->data) - items));
    }
    return out;
}

TEST(List, RemovingTheOnlyNodeLeavesNone)
{
    mwk_ll_node *one = make_list(1);
    EXPECT_EQ(mwk_ll_remove_node(one, one), nullptr);
}

TEST(List, RemovingTheFirstNodeMakesItsSuccessorFirst)
{
    mwk_ll_node *list = make_list(2);
    mwk_ll_node *second = list->next;
    list = mwk_ll_remove_node(list, list);
    EXPECT_EQ(list, second);
    EXPECT_EQ(list->prev, nullptr);
    mwk_ll_remove_all(list);
}

TEST(List, RemovingAMiddleNodeRelinksItsNeighbours)
{
    mwk_ll_node *list = make_list(3);
    list = mwk_ll_remove_node(list, list->next);
    EXPECT_EQ(order(list), (std::vector<int>{0, 2}));
    mwk_ll_remove_all(list);
}

TEST(List, AddFirstOnNoneGivesTheNewNodeAlone)
{
    mwk_ll_node *n = mwk_ll_create_node(&items[0]);
    EXPECT_EQ(mwk_ll_add_first(nullptr, n), n);
    EXPECT_EQ(n->prev, nullptr);
    EXPECT_EQ(n->next, nullptr);
    mwk_ll_remove_all(n);
}

TEST(List, CountAndRetrieveFromAnyNode)
{
    mwk_ll_node *list = make_list(4);
    // Starting at the third node, a count of 4 needs the two nodes before it; walking forward
    // alone would give 2.
    EXPECT_EQ(mwk_ll_retrieve_count(list->next->next), 4);
    EXPECT_EQ(mwk_ll_retrieve_count(nullptr), 0);
    EXPECT_EQ(mwk_ll_retrieve_first(list->next->next), list);
    EXPECT_EQ(mwk_ll_retrieve_last(list)->data, &items[3]);
    mwk_ll_remove_all(list);
}

TEST(List, AddingNoNodeChangesNothing)
{
    mwk_ll_node *list = make_list(2);
    EXPECT_EQ(mwk_ll_add_here(list->next, nullptr), list->next);
    EXPECT_EQ(mwk_ll_add_after(list, nullptr), list);
    EXPECT_EQ(mwk_ll_add_end(list, nullptr), list->next);  // its position: the last node
    EXPECT_EQ(order(list), (std::vector<int>{0, 1}));
    EXPECT_EQ(mwk_ll_remove_all(list), nullptr);
}

}  // namespace
