/*
 * Defines the one shared frame record; its plain counters start at zero.
 */
#include "video/frame_stats.h"

zk_frame_record zk_frame;
