// The registry of installed subsystem numbers, newest first.
#include <cstdlib>

#include "engine/log.h"
#include "engine/system.h"

void mwk_system_subsys_reg(uint8_t number)
{
    uint8_t *record = static_cast<uint8_t *>(std::malloc(1));
    // A null record skips the node, so the branch below covers both allocations failing, and free
    // takes the null without harm.
    mwk_ll_node *node = record ? mwk_ll_create_node(record) : nullptr;
    if (!node) {
        std::free(record);
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Unable to register subsystem %d", number);
        return;
    }
    *record = number;
    // Duplicates are not looked for here; mwk_system_install asks mwk_system_subsys first, so a
    // number goes in once.
    mwk_system.subsystems = mwk_ll_add_first(mwk_system.subsystems, node);
}

void mwk_system_subsys_unreg(uint8_t number)
{
    mwk_ll_node *node = mwk_system.subsystems;
    while (node) {
        // Read before the node is unlinked, so the walk never needs a removed node; it runs to the
        // end, dropping every match.
        mwk_ll_node *next = node->next;
        if (*static_cast<uint8_t *>(node->data) == number) {
            std::free(node->data);
            mwk_system.subsystems = mwk_ll_remove_node(mwk_system.subsystems, node);
        }
        node = next;
    }
}

int8_t mwk_system_subsys(uint8_t number)
{
    for (mwk_ll_node *node = mwk_system.subsystems; node; node = node->next)
        if (*static_cast<uint8_t *>(node->data) == number)
            return 1;
    return 0;
}
