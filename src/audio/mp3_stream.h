// MP3 streams decoded from a file image in memory and played through an
// Allegro audio stream that each poll refills. The image belongs to the
// caller and must outlive the stream.
#pragma once

struct ALMP3_MP3;

enum {
    ALMP3_OK = 0,
    ALMP3_PLAY_ERROR = -1,          // no stream, or no voice for the output
    ALMP3_POLL_PLAYJUSTFINISHED = 1,
    ALMP3_POLL_NOTPLAYING = -1,
};

// Nothing when the image holds no MP3 frame.
ALMP3_MP3 *almp3_create_mp3(const void *data, int data_len);
void almp3_destroy_mp3(ALMP3_MP3 *mp3);

// Starts output from the current position. buflen is the size in bytes of
// the output ring (16-bit stereo), vol and pan 0..255, speed in thousandths
// of the normal rate, loop not 0 to run on from the first frame at the end.
// On a stream that already plays only the parameters change: the audio in
// the ring keeps playing, so a rewind followed by a play joins without a gap.
int almp3_play_ex_mp3(ALMP3_MP3 *mp3, int buflen, int vol, int pan, int speed, int loop);
void almp3_adjust_mp3(ALMP3_MP3 *mp3, int vol, int pan, int speed, int loop);

// Refills the output ring. 0 while playing, ALMP3_POLL_PLAYJUSTFINISHED on
// the poll that finds the last decoded sample played (output is then
// released), ALMP3_POLL_NOTPLAYING when not playing.
int almp3_poll_mp3(ALMP3_MP3 *mp3);

// Stops output; the decoder keeps its position (what was queued in the
// ring and not yet heard is dropped).
void almp3_stop_mp3(ALMP3_MP3 *mp3);
// Back to the first frame, playing or not.
void almp3_rewind_mp3(ALMP3_MP3 *mp3);

// In MP3 frames; the position is that of the decoder, which runs up to one
// ring ahead of what is heard.
int almp3_get_length_frames_mp3(ALMP3_MP3 *mp3);
int almp3_get_pos_frames_mp3(ALMP3_MP3 *mp3);
