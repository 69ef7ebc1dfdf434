// Doubly linked list of untyped item pointers (the operations the engine,
// the sound manager and explode use). A list is named by its first
// node; the empty list is nullptr. Operations that may change the first node
// return it, and the caller stores it back. The list never owns the items.
#pragma once

struct mwk_ll_node {
    void *data;
    mwk_ll_node *prev;
    mwk_ll_node *next;
};

mwk_ll_node *mwk_ll_create_node(void *data);
mwk_ll_node *mwk_ll_remove_node(mwk_ll_node *first, mwk_ll_node *node);
mwk_ll_node *mwk_ll_retrieve_first(mwk_ll_node *list);
mwk_ll_node *mwk_ll_retrieve_last(mwk_ll_node *list);
int mwk_ll_retrieve_count(mwk_ll_node *list);
mwk_ll_node *mwk_ll_add_here(mwk_ll_node *position, mwk_ll_node *node);
mwk_ll_node *mwk_ll_add_after(mwk_ll_node *position, mwk_ll_node *node);
mwk_ll_node *mwk_ll_add_first(mwk_ll_node *list, mwk_ll_node *node);
mwk_ll_node *mwk_ll_add_end(mwk_ll_node *list, mwk_ll_node *node);
mwk_ll_node *mwk_ll_remove_all(mwk_ll_node *first);
