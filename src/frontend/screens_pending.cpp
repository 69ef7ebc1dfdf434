// Placeholders until the screens land: each draws nothing.
#include "frontend/screens.h"

// Empty bodies let callers link and draw nothing; a function defined here must not also be defined
// in another linked source file.
void menu_background() {}
void menu_base_start() {}
void menu_base_end() {}
void menu_main() {}
void menu_newgame() {}
void menu_exitconfirm() {}
void menu_options() {}
void menu_setaudio() {}
void menu_setcontrols() {}
void menu_setperf() {}
void menu_definingcontrols() {}
void menu_halloffame() {}
void zk_hiscore_entry() {}
void zk_intro() {}
void zk_title() {}
void zk_ending_text() {}
