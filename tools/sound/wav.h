// 16-bit PCM WAV files: the synthesiser's output and the tests' input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Interleaved samples in -1..1; frames = samples.size() / channels.
struct snd_buffer {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;
};

inline size_t snd_buffer_frames(const snd_buffer &b) {
    return b.channels > 0 ? b.samples.size() / b.channels : 0;
}

// The 44-byte canonical header of a PCM file holding `frames` frames.
std::vector<uint8_t> snd_wav_header(int rate, int channels, uint32_t frames);

// Samples are rounded to 16 bits and clamped to the 16-bit range.
std::vector<uint8_t> snd_wav_encode(const snd_buffer &b);
bool snd_wav_write(const std::string &path, const snd_buffer &b, std::string &error);

// Reads 16-bit PCM (the only kind written here); skips chunks it does not use.
bool snd_wav_decode(const std::vector<uint8_t> &bytes, snd_buffer &out, std::string &error);
bool snd_wav_read(const std::string &path, snd_buffer &out, std::string &error);
