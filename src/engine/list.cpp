/*
 * Builds, walks and edits doubly linked lists whose nodes come from malloc. Insertion links a node
 * beside a given position and then walks back to the head, which it returns; adding at either end
 * first walks to that end and uses the same code. Removal frees the node but leaves its item to
 * the caller.
 */
#include "engine/list.h"

#include <cstdlib>

mwk_ll_node *mwk_ll_create_node(void *data)
{
    mwk_ll_node *node = static_cast<mwk_ll_node *>(std::malloc(sizeof(mwk_ll_node)));
    if (!node)
        return nullptr;
    node->data = data;
    node->prev = nullptr;
    node->next = nullptr;
    return node;
}

mwk_ll_node *mwk_ll_remove_node(mwk_ll_node *first, mwk_ll_node *node)
{
    if (!first || !node)
        return first;
    // The head needs no search: its successor takes over its prev link and becomes the list's new
    // name.
    if (node == first) {
        first = node->next;
        if (first)
            first->prev = node->prev;
    } else {
        mwk_ll_node *before = first;
        while (before && before->next != node)
            before = before->next;
        if (before)
            before->next = node->next;
        if (node->next)
            node->next->prev = node->prev;
    }
    std::free(node);
    return first;
}

mwk_ll_node *mwk_ll_retrieve_first(mwk_ll_node *list)
{
    if (!list)
        return nullptr;
    while (list->prev)
        list = list->prev;
    return list;
}

mwk_ll_node *mwk_ll_retrieve_last(mwk_ll_node *list)
{
    if (!list)
        return nullptr;
    while (list->next)
        list = list->next;
    return list;
}

// Any node of the list will do, since counting starts from the head it finds.
int mwk_ll_retrieve_count(mwk_ll_node *list)
{
    int n = 0;
    for (mwk_ll_node *it = mwk_ll_retrieve_first(list); it; it = it->next)
        ++n;
    return n;
}

// With the list A, B and X added at B, A and B both link to X and A is returned. With no position,
// X becomes a list of its own.
mwk_ll_node *mwk_ll_add_here(mwk_ll_node *position, mwk_ll_node *node)
{
    if (!node)
        return position;
    node->prev = nullptr;
    if (position) {
        node->prev = position->prev;
        if (position->prev)
            position->prev->next = node;
        position->prev = node;
    }
    node->next = position;
    return mwk_ll_retrieve_first(node);
}

mwk_ll_node *mwk_ll_add_after(mwk_ll_node *position, mwk_ll_node *node)
{
    if (!node)
        return position;
    node->next = nullptr;
    if (position) {
        node->next = position->next;
        if (position->next)
            position->next->prev = node;
        position->next = node;
    }
    node->prev = position;
    return mwk_ll_retrieve_first(node);
}

// A null node leaves the list as it was and returns its head.
mwk_ll_node *mwk_ll_add_first(mwk_ll_node *list, mwk_ll_node *node)
{
    return mwk_ll_add_here(mwk_ll_retrieve_first(list), node);
}

mwk_ll_node *mwk_ll_add_end(mwk_ll_node *list, mwk_ll_node *node)
{
    return mwk_ll_add_after(mwk_ll_retrieve_last(list), node);
}

mwk_ll_node *mwk_ll_remove_all(mwk_ll_node *first)
{
    // Each removal frees the head, so the loop must go on from the returned node.
    while (first)
        first = mwk_ll_remove_node(first, first);
    return nullptr;
}
