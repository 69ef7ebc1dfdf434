#include <gtest/gtest.h>

#include <vector>

#include "engine/list.h"

namespace {

int items[8];

// Builds a list of nodes holding items[0..n-1] in order.
mwk_ll_node *make_list(int n)
{
    mwk_ll_node *first = nullptr;
    for (int i = 0; i < n; ++i)
        first = _mwk_ll_add_end(first, _mwk_ll_create_node(&items[i]));
    return first;
}

// The item indices from the first node on, checking the back links as it goes.
std::vector<int> order(mwk_ll_node *first)
{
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
    EXPECT_EQ(_mwk_ll_remove_node(one, one), nullptr);
}

TEST(List, RemovingTheFirstNodeMakesItsSuccessorFirst)
{
    mwk_ll_node *list = make_list(2);
    mwk_ll_node *second = list->next;
    list = _mwk_ll_remove_node(list, list);
    EXPECT_EQ(list, second);
    EXPECT_EQ(list->prev, nullptr);
    _mwk_ll_remove_all(list);
}

TEST(List, RemovingAMiddleNodeRelinksItsNeighbours)
{
    mwk_ll_node *list = make_list(3);
    list = _mwk_ll_remove_node(list, list->next);
    EXPECT_EQ(order(list), (std::vector<int>{0, 2}));
    _mwk_ll_remove_all(list);
}

TEST(List, AddFirstOnNoneGivesTheNewNodeAlone)
{
    mwk_ll_node *n = _mwk_ll_create_node(&items[0]);
    EXPECT_EQ(_mwk_ll_add_first(nullptr, n), n);
    EXPECT_EQ(n->prev, nullptr);
    EXPECT_EQ(n->next, nullptr);
    _mwk_ll_remove_all(n);
}

TEST(List, CountAndRetrieveFromAnyNode)
{
    mwk_ll_node *list = make_list(4);
    EXPECT_EQ(_mwk_ll_retrieve_count(list->next->next), 4);
    EXPECT_EQ(_mwk_ll_retrieve_count(nullptr), 0);
    EXPECT_EQ(_mwk_ll_retrieve_array(list, 0), list);
    EXPECT_EQ(_mwk_ll_retrieve_array(list, 3)->data, &items[3]);
    EXPECT_EQ(_mwk_ll_retrieve_array(list, 4), nullptr);
    EXPECT_EQ(_mwk_ll_retrieve_array(list, -1), nullptr);
    EXPECT_EQ(_mwk_ll_retrieve_first(list->next->next), list);
    EXPECT_EQ(_mwk_ll_retrieve_last(list)->data, &items[3]);
    EXPECT_EQ(_mwk_ll_retrieve_prev(nullptr), nullptr);
    EXPECT_EQ(_mwk_ll_retrieve_next(nullptr), nullptr);
    _mwk_ll_remove_all(list);
}

TEST(List, IndexedInsertionsTable)
{
    struct {
        bool after;
        int index;
        std::vector<int> expected;  // the new node is item 7
    } cases[] = {
        {false, 0, {7, 0, 1, 2}},
        {false, 1, {0, 7, 1, 2}},
        {false, 9, {0, 1, 7, 2}},  // past the end: before the last node
        {true, 0, {0, 7, 1, 2}},
        {true, 2, {0, 1, 2, 7}},
        {true, 9, {0, 1, 2, 7}},   // past the end: appended
    };
    for (const auto &c : cases) {
        mwk_ll_node *list = make_list(3);
        mwk_ll_node *n = _mwk_ll_create_node(&items[7]);
        list = c.after ? _mwk_ll_add_to_after(list, n, c.index) : _mwk_ll_add_to_here(list, n, c.index);
        EXPECT_EQ(order(list), c.expected) << (c.after ? "after " : "here ") << c.index;
        _mwk_ll_remove_all(list);
    }
}

TEST(List, AddingNoNodeChangesNothing)
{
    mwk_ll_node *list = make_list(2);
    EXPECT_EQ(_mwk_ll_add_here(list->next, nullptr), list->next);
    EXPECT_EQ(_mwk_ll_add_after(list, nullptr), list);
    EXPECT_EQ(_mwk_ll_add_end(list, nullptr), list->next);  // its position: the last node
    EXPECT_EQ(order(list), (std::vector<int>{0, 1}));
    EXPECT_EQ(_mwk_ll_remove_all(list), nullptr);
}

}  // namespace
