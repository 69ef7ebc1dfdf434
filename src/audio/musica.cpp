#include "audio/musica.h"

musica_system_record musica_system;

// Placeholders until the audio manager lands: the game runs silent.
int musica_init() { return 1; }
void musica_exit() {}
void musica_play(uint8_t, const char *, uint8_t, uint8_t) {}
void musica_poll() {}
void musica_poll_pool(uint8_t) {}
void musica_stop_all() {}
void musica_stop_pool(uint8_t) {}
void musica_fade_out_all(int) {}
